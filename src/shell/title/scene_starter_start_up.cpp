// What the title controller does once in a run: the start-up of the whole program.
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/platform/platform.h"
#include "framework/services/d.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/sql_text.h"
#include "shell/platform/platform_stubs.h"
#include "shell/title/main_menu_controller.h"
#include "shell/title/scene_starter.h"
#include "state/game_utility.h"

namespace hm {
namespace {

// Starts the program up behind the black cover. CacheDesktopSize waits out a frame, then Init
// works through its steps without yielding, from the preferences and services to the language and
// sound. The order matters: defaults are stored before Init reads them, the services are set up
// before Service::Get asks for one, and the language is loaded before the menu is localized.
// LoadGame raises the loading flag that the controller's Update waits for.
constexpr std::pair<std::string_view, float> kDecimalDefaults[] = {
    {"TextSpeed", 0.5f}, {"TextSpeedValue", 0.01f}, {"BGMVolume", 0.5f}, {"SoundVolume", 0.6f}};
constexpr std::pair<std::string_view, int32_t> kIntegerDefaults[] = {{"SkipQuickTime", 0},
                                                                     {"QuickTimeDifficulty", 1},
                                                                     {"QualityLevels", Screen::kBestQuality},
                                                                     {"SkipText", 0},
                                                                     {"SkipMode", 0},
                                                                     {"RunInBackground", 0}};
constexpr float kMasterVoiceVolume = 0.7f;

// Writes only the keys that are absent, so stored choices survive, and a setting added to the
// tables later gets its default at the next start-up.
void StoreMissingDefaults(Preferences& prefs) {
  const auto storeDecimal = [&](const std::string& key, float value) {
    if (!prefs.HasKey(key)) prefs.SetFloat(key, value);
  };
  for (const auto& [name, value] : kDecimalDefaults) storeDecimal(PrefKey(name), value);
  for (const std::string_view channel : kVolumeNames) {
    storeDecimal(SoundService::ChannelVolumeKey(channel), channel == "Master" ? kMasterVoiceVolume : 1);
  }
  for (const auto& [name, value] : kIntegerDefaults) {
    if (!prefs.HasKey(PrefKey(name))) prefs.SetInt(PrefKey(name), value);
  }
}

}  // namespace

// The first frame shows the black cover, so the window is never blank while the start-up works.
Routine SceneStarter::CacheDesktopSize() {
  co_await EndOfFrame();
  // The flag is shared and may have turned true during the wait, so it is read again here; the
  // services must not be set up twice.
  if (ServicesLoaded()) {
    m_isLoadingDone = m_onSplashDone = true;
  } else {
    Init();
  }
  mainMenuController->SpecialBlackCover().SetActive(false);
}

void SceneStarter::Init() {
  InitPreferences();
  GameUtility::InitializeGameServices();
  // Raised as soon as the services exist, so a title scene that wakes from now on takes the short
  // path in Awake.
  ServicesLoaded() = true;
  GameLoader::Instance().LoadGameStateDatas();

  PopupService& popups = Service::Get<PopupService>();
  popups.ShowSplashScreenCanvas(*this);
  InitializeGame();
  PrepareDownloader();
  AnalyticsManager::Init();
  Service::Get<GooglePlayService>().Init();
  SetScreenOrientation();
  popups.ShowDebugInfo(engine().prefs().GetInt(PrefKey("DebugInfo")) == 1);
  Configure();
  mainMenuController->LocalizeUITexts();
}

void SceneStarter::InitPreferences() {
  Preferences& prefs = engine().prefs();
  StoreMissingDefaults(prefs);
  // Unlike the defaults above, this is overwritten at each start-up, so a 1 left from an earlier
  // run does not reach ShowDebugInfo.
  prefs.SetInt(PrefKey("DebugInfo"), 0);
  // HasKey is asked before the write: the first run finds no key and stores 1, the second finds it
  // and stores 0.
  prefs.SetInt(PrefKey("FirstStart"), !prefs.HasKey(PrefKey("FirstStart")));

  engine().screen().qualityLevel = prefs.GetInt(PrefKey("QualityLevels"));
  engine().screen().runInBackground = prefs.GetInt(PrefKey("RunInBackground")) != 0;
}

// The requests take their salt and keys from the settings.
void SceneStarter::InitializeGame() {
  GameLoader::Instance().Configure();
  engine().platform().SetNeverSleep(true);
  GameStateManager::GetGBDefault().publisher_id = "JP";
}

void SceneStarter::PrepareDownloader() {
  const bool pending = GameUtility::GetGameData().isNewResourcePendingDownload();
  dlcDownloader = Service::Get<PopupService>().ShowDLCDownloadCanvas();
  // With no downloader Update skips StartDLC as well.
  if (!dlcDownloader) return;
  dlcDownloader->Init(pending ? DLCDownloader::kEveryChapter : DLCDownloader::kManifestOnly, false, pending);
}

void SceneStarter::SetScreenOrientation() {
  // Only the two portrait fields are set; the others keep the defaults of their struct.
  engine().platform().SetOrientations({.portrait = false, .portraitUpsideDown = false});
}

void SceneStarter::Configure() {
  SqlText& texts = Service::Get<SqlText>();
  texts.Init();
  texts.LoadLanguageSetting();
  D::Log("StartScene Configure() called");
  LoadGame();
}

void SceneStarter::LoadGame() {
  // Update also needs m_onSplashDone, so the music still waits for the splash.
  m_isLoadingDone = true;
  Service::Get<SoundService>().LoadSoundSettings();
}

}  // namespace hm
