/*
 * Opens the download popup, takes the settings of a run, feeds its progress value and closes it.
 * The caller opens the popup, calls Init and then starts the run, because the manifest step reads
 * what Init stored. Update copies the active transfer's progress for the panel to read. The end of
 * a run goes through HandleClose, which hands over to the Close routine.
 */
#include "media/downloads/dlc_downloader.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/downloads/dlc_ui.h"
#include "media/loaders/asset_bundle_variant.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

struct Events {
  KorvAction onClose;
  Signal<> onContentRefreshed;
};

}  // namespace

HM_COMPONENT(DLCDownloader);

// Reached without a downloader, so a screen can subscribe before any popup is open.
KorvAction& DLCDownloader::OnClose() { return Runtime::Static<Events>().onClose; }
Signal<>& DLCDownloader::OnContentRefreshed() { return Runtime::Static<Events>().onContentRefreshed; }

DLCDownloader* PopupService::ShowDLCDownloadCanvas() {
  Object* const popup = CreateUiLayer("DLCDownloadCanvas", true, kClosesItself);
  return popup ? popup->GetComponent<DLCDownloader>() : nullptr;
}

void DLCDownloader::Describe(Fields& fields) {
  fields("maxDLRetry", m_maxDLRetry);
  fields.Handler("retry", this, &DLCDownloader::retry);
}

DLCDownloader& DLCDownloader::Init(int32_t untilChapter, bool update, bool refreshAssets) {
  m_untilChapter = untilChapter;
  m_isUpdate = update;
  m_isRefresh = refreshAssets;
  return *this;
}

void DLCDownloader::retry() {
  // StartDLC leaves NONE as soon as its first request is accepted, so this handler cannot start a
  // second run beside one under way. A request that was not accepted leaves NONE, and the handler
  // works again.
  if (m_dlcState == DLCStates::NONE) StartDLC();
}

void DLCDownloader::Update() {
  if (m_dlcState == DLCStates::NONE) m_loaderProgress = 1;
  // The call that sets this state also fills the optional, so it holds a value here. In states not
  // named in this method the progress stays as the last step left it.
  if (m_dlcState == DLCStates::DOWNLOADING) m_loaderProgress = m_downloader->GetCurrentItemProgress();
  if (m_dlcState == DLCStates::DECOMPRESSING) m_loaderProgress = m_decompressor->GetCurrentItemProgress();
}

void DLCDownloader::OnDestroy() {
  m_downloader.reset();
  m_decompressor.reset();
  // A hash still running on a worker is asked to give up, since nobody waits for its result now.
  m_stopHashing.request_stop();
}

void DLCDownloader::ShowNotice(std::string_view messageKey, std::string_view buttonKey, Step action) {
  Service::Get<PopupService>().ShowNotificationCanvas(Localized(messageKey), Localized(buttonKey),
                                                      MakeAction(this, action));
}

void DLCDownloader::HandleClose() {
  GameUtility::GetGameData().DoneDownloadingResources();
  D::Log("Closing");
  StartTask(*this, Close());
}

Routine DLCDownloader::Close() {
  // Reloading comes before the fade, so that what the fade uncovers is already the new content.
  if (m_isRefresh) RefreshContent();
  if (DLCUI* const panel = Owner().GetComponent<DLCUI>()) co_await panel->FinishAndFadeOut();
  InvokeEvent(OnClose(), {});
  Service::Get<PopupService>().CloseAllPopups();
}

void DLCDownloader::RefreshContent() {
  SoundService& sound = Service::Get<SoundService>();
  const AudioSource* const music = sound.getAudioSource();
  // The name is copied out before the bundles are unloaded, because the clip may go with them.
  const std::string playing = music && music->Clip() ? music->Clip()->Name() : "";

  Service::Get<AssetService>().UnloadAllBundles(true);
  for (AssetBundleVariantBase* loader : Owner().scene().FindComponents<AssetBundleVariantBase>()) {
    // The others load when they are enabled.
    if (loader->Live()) loader->Refresh();
  }
  // Raised after the loaders have refreshed, so listeners find the new content in place.
  OnContentRefreshed()();
  if (!playing.empty()) sound.playBGM(playing);
}

}  // namespace hm
