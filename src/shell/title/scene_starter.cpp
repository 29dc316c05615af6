/*
 * Runs the title scene until the player picks something. Awake takes one of two paths: with the
 * services already loaded it marks loading and splash as done, otherwise it covers the screen and
 * leaves the start-up to a routine. Update polls those two flags and, once both are true, starts
 * the download, settles the buttons and plays the music, a single time per scene object. The
 * services flag is kept outside the component, so a later title scene finds it set.
 */
#include "shell/title/scene_starter.h"

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/scene/fields.h"
#include "engine/ui/toggle.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "shell/title/main_menu_controller.h"
#include "state/game_utility.h"

namespace hm {
namespace {

struct TitleStatics {
  Ref<SceneStarter> instance;
  bool servicesLoaded = false;
};

}  // namespace

HM_COMPONENT(SceneStarter);

SceneStarter* SceneStarter::Instance() { return Runtime::Static<TitleStatics>().instance.Get(); }

bool& SceneStarter::ServicesLoaded() { return Runtime::Static<TitleStatics>().servicesLoaded; }

void SceneStarter::Describe(Fields& fields) {
  fields.Required("mainMenu", mainMenuController);
  fields.Required("gimmickObjects", m_GimmickObjects);
  fields.Required("crossObject", m_CrossObject);
  fields.Required("galleryCanvas", m_galleryCanvas);
  fields.Required("extraCanvas", m_extraCanvas);
  fields.Required("onRefreshGallery", m_onRefreshGallery);
  fields.Required("onRefreshExtras", m_onRefreshExtras);
  fields.Handler("ShowGalleryCanvas", this, &SceneStarter::ShowGalleryCanvas);
  fields.Handler("ShowExtrasCanvas", this, &SceneStarter::ShowExtrasCanvas);
  fields.Handler("ClosePopUps", this, &SceneStarter::ClosePopUps);
  // InitiateGimmick passes this string and the next one to Invoke, so a handler renamed here must
  // be renamed there too.
  fields.Handler("GimmickSFX", this, &SceneStarter::GimmickSFX);
  fields.Handler("ForceStartNewGame", this, &SceneStarter::ForceStartNewGame);
}

void SceneStarter::Awake() {
  Runtime::Static<TitleStatics>().instance = this;
  if (ServicesLoaded()) {
    m_isLoadingDone = m_onSplashDone = true;
    // Init localizes the menu at the first arrival and does not run again, so a return to the
    // title does it here.
    mainMenuController->LocalizeUITexts();
  } else {
    mainMenuController->SpecialBlackCover().SetActive(true);
    StartRoutine(CacheDesktopSize());
  }
}

void SceneStarter::Start() {
  for (const Ref<Object>& gimmick : m_GimmickObjects) gimmick->SetActive(false);
  // A new effect is drawn at each arrival, though StartGame may still replace it.
  m_CurrentGimmick = Gimmicks{engine().random().Range(0, static_cast<int32_t>(Gimmicks::GimmicksCount))};
  if (Toggle* const sound = mainMenuController->SoundToggle()) {
    // The preference stores mute while the toggle shows sound, so a stored 0 switches the toggle
    // on.
    sound->SetOnSilently(engine().prefs().GetInt(SoundService::kMuteKey) == 0);
  }
}

void SceneStarter::Update() {
  if (m_isBGMInitialized || !m_onSplashDone || !m_isLoadingDone) return;
  m_isBGMInitialized = true;
  // Only the start-up sets the downloader, so it is null on a later visit.
  if (dlcDownloader) dlcDownloader->StartDLC();
  EnableButtons();
  Service::Get<SoundService>().playBGM("HollowmereMainTheme");
}

void SceneStarter::EnableButtons() {
  const GameData* const data = GameUtility::GetGameStateManager().GetGameData();
  // Missing game data counts like an empty auto-save. Both checks here only switch buttons off and
  // never on.
  if (!data || data->getSaveData(GameConstants::GAME_AUTOSAVE_SAVE_SLOT).empty()) {
    mainMenuController->ContinueButton().SetInteractable(false);
  }
  if (!Service::Get<AssetService>().isBundleDownloaded(AssetBundleConstants::THUMBNAILS)) {
    mainMenuController->GalleryButton().SetInteractable(false);
  }
}

void SceneStarter::DisableButtons() { mainMenuController->SetInteractable(false); }

void SceneStarter::ShowPanel(const Ref<Object>& panel, bool active, bool& stale, const Signal<>& refresh) {
  hasPopup = active;
  panel->SetActive(active);
  // Reading the mark also clears it, so several content changes lead to one refresh. It follows
  // SetActive, so a panel being opened is already active when it is refilled.
  if (std::exchange(stale, false)) refresh();
}

void SceneStarter::ClosePopUps() {
  hasPopup = false;
  m_extraCanvas->SetActive(false);
  m_galleryCanvas->SetActive(false);
}

void SceneStarter::Exit() {
  Service::Get<PopupService>().ShowConfirmationCanvas(Localized("exitConfirmMsg"),
                                                      MakeAction(this, &SceneStarter::ForceExit));
}

void SceneStarter::ForceExit() { engine().Quit(); }

void SceneStarter::ShowPopup(StatusCode code) {
  D::Log(fmt::format("StartScene ShowPopup called and Error code is {}", StatusName(code)));
}

void SceneStarter::PlayGhostSound() { Service::Get<SoundService>().PlayOneShot("GhostFlapOnWindow"); }

}  // namespace hm
