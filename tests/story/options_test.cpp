/*
 * Works the options screen by taps, then checks the stored preferences, the live volumes and the
 * window. The fixture starts with known volumes, and a test opens the screen either over the title
 * or over a running story, which offer different controls. Clicks and slider taps change the
 * controls, SaveButton stores them, and a notice confirms it that the helper also closes. Stored
 * values are read from the engine's preferences or, where the disk matters, from prefs.json
 * through a second Preferences object.
 */
#include "engine/io/files.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "story/screen_test.h"
#include "story/ui/options/vn_options.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class OptionsTest : public ScreenTest {
 protected:
  void SetUp() override {
    Boot();
    // Boot has already run, so the service must read its settings again after these are set. The
    // two values differ so that a mix-up of music and effects would show.
    prefs().SetFloat(SoundService::kMusicVolumeKey, 0.25f);
    prefs().SetFloat(SoundService::kEffectVolumeKey, 0.75f);
    sound().LoadSoundSettings();
  }

  static SoundService& sound() { return Service::Get<SoundService>(); }
  void OpenAtTitle() {
    Service::Get<PopupService>().ShowOptionsCanvas();
    Wait();
  }
  // The place of the tap is the value: 0.75 lands three quarters of the way along the track from
  // its left end.
  void Slide(const std::string& slider, float value) { driver().Tap(PointOn(slider + "/Track", value)); }
  void SaveSettings() {
    Click("SaveButton");
    ExpectNotice("have been saved");
  }
  // The fallback of -1 tells a key that was never stored from a stored 0.
  float Stored(std::string_view name) { return prefs().GetFloat(PrefKey(name), -1); }
};

TEST_F(OptionsTest, SaveStoresEveryControlAndTheNextOpeningShowsThem) {
  OpenAtTitle();
  EXPECT_TRUE(HasControl("SkipMinigames"));
  // Easy stores 0, so starting from 1 proves that the click changed something.
  EXPECT_EQ(Stored("QuickTimeDifficulty"), 1);
  for (const char* control : {"Easy", "SkipMinigames", "DisplayTab", "FullScreen", "QualityMid",
                              "RunInBackground", "TextTab", "SkipAll", "SkipInstant"}) {
    Click(control);
  }
  Slide("TextSpeed", 0.75f);
  Slide("AutoPlaySpeed", 1);
  Click("SoundTab");
  Slide("HannahVolume", 0.2f);
  Slide("MasterVolume", 0.4f);

  // Some of these controls are never touched: DebugInfo, Luke's volume and the two volumes from
  // SetUp. A save must write them as well. The text speed is stored twice, as the slider's place,
  // 0.75, and as a value of .005.
  const std::pair<const char*, float> expected[] = {
      {"QuickTimeDifficulty", 0},
      {"SkipQuickTime", 1},
      {"IsDisplayFullscreen", 1},
      {"QualityLevels", 3},
      {"RunInBackground", 1},
      {"DebugInfo", 0},
      {"SkipText", 1},
      {"SkipMode", 1},
      {"TextSpeed", 0.75f},
      {"TextSpeedValue", .005f},
      {"AutoPlaySpeedValue", 0},
      {"BGMVolume", 0.25f},
      {"SoundVolume", 0.75f},
      {"VolumeName_Luke", 1},
      {"VolumeName_Hannah", 0.2f},
      {"VolumeName_Master", 0.4f},
  };
  // The second round saves without touching a control, so it passes only if the reopened screen
  // took over the stored values. A control that fell back to its default would overwrite its key
  // here.
  for (int opening = 0; opening < 2; ++opening) {
    SaveSettings();
    const Preferences onDisk(m_data / "prefs.json");
    for (const auto& [name, value] : expected)
      EXPECT_NEAR(onDisk.GetFloat(PrefKey(name), -1), value, 1e-4) << name;
    Click("CloseButton");
    OpenAtTitle();
    EXPECT_TRUE(HasControl("MusicVolume"));
  }
  EXPECT_TRUE(engine().screen().fullScreen);
}

TEST_F(OptionsTest, ALanguageAppliesAtOnceAndOneNotOfferedStays) {
  // The first save is made without picking a language, and its notice must still come in the
  // language of setting 4.
  SetPref("language", 4);
  Service::Get<SqlText>().LoadLanguageSetting();
  OpenAtTitle();
  Click("SaveButton");
  ExpectNotice("Настройки сохранены");

  Click("DisplayTab");
  Click("简体中文");
  Click("SaveButton");
  ExpectNotice("设置已保存");
  EXPECT_EQ(Stored("language"), 3);
  EXPECT_TRUE(Shows("恢复默认"));
}

TEST_F(OptionsTest, EveryWayOutRestoresTheVolumesAndMuteHolds) {
  NewGame();
  // Leaves unsaved changes that can already be heard: the defaults put effects at 0.6, then the
  // slider takes music to 1.
  const auto tryVolumes = [&] {
    Click("OptionsButton");
    Click("SoundTab");
    Click("DefaultButton");
    Slide("MusicVolume", 1);
  };
  for (const bool backKey : {true, false}) {
    tryVolumes();
    EXPECT_NEAR(sound().GetBgSoundVolume(), 1, 1e-3);
    EXPECT_FLOAT_EQ(sound().GetSoundEffectsVolume(), 0.6f);
    backKey ? Key("Escape") : Click("CloseButton");
    EXPECT_EQ(sound().GetBgSoundVolume(), 0.25f);
    EXPECT_EQ(sound().GetSoundEffectsVolume(), 0.75f);
  }
  // While muted, closing the screen must not bring the music back. Unmuting then gives 0.25, the
  // stored volume, and not the 1 that was tried.
  Click("SoundToggle");
  tryVolumes();
  Click("CloseButton");
  EXPECT_EQ(sound().GetBgSoundVolume(), 0);
  Click("SoundToggle");
  EXPECT_EQ(sound().GetBgSoundVolume(), 0.25f);
}

TEST_F(OptionsTest, TheStoryOffersNoLanguageAndNoTextureSwitchNotEvenThroughDefault) {
  GameData::setLowQualityTexture(false);
  NewGame();
  Click("OptionsButton");
  Click("DisplayTab");
  EXPECT_FALSE(HasControl("English"));
  EXPECT_FALSE(HasControl("TexturesLow"));
  EXPECT_TRUE(Shows("from the title screen"));
  // If the defaults reached the hidden texture switch, saving could raise its question.
  // ElementsAre below allows no popup besides the options screen.
  Click("DefaultButton");
  SaveSettings();
  EXPECT_THAT(ObservePopups(), ElementsAre("MobileOptionsCanvas"));
}

TEST_F(OptionsTest, ATextureSwitchNeedsConsentAndItsMarkOnDisk) {
  // SaveSettings closes the notice of the save, so the next YesButton or NoButton in the test
  // answers the question about the textures.
  const auto askForHighDefinition = [&] {
    Click("TexturesHigh");
    SaveSettings();
  };
  OpenAtTitle();
  Click("DisplayTab");
  askForHighDefinition();
  Click("NoButton");
  EXPECT_TRUE(Get<Toggle>("TexturesLow").IsOn());

  askForHighDefinition();
  {
    // File operations on paths that contain "/State" fail until this block ends. The consent
    // cannot be recorded then, so the textures must stay low; the third attempt runs without the
    // fault.
    const FileFaults full(
        [](std::string_view, const std::string& path) { return path.find("/State") != path.npos; });
    Click("YesButton");
    ExpectNotice("could not be saved");
  }
  EXPECT_THAT(TakeErrors(), Not(IsEmpty()));
  EXPECT_TRUE(GameData::isLowQualityTexture());

  askForHighDefinition();
  Click("YesButton");
  EXPECT_THAT(ObservePopups(), ElementsAre("DLCDownloadCanvas"));
  EXPECT_EQ(Preferences(m_data / "prefs.json").GetInt(PrefKey("TextureQualityLevel"), -1), 0);
  // Loading the game data again shows that the mark of the pending download was written to disk
  // and is not just held in memory.
  GameLoader::Instance().LoadGameData();
  EXPECT_TRUE(GameUtility::GetGameData().isNewResourcePendingDownload());
}

TEST_F(OptionsTest, TheWindowSizesAreThoseThatFitTheDesktop) {
  engine().screen().displaySize = {1400, 900};
  // Index 7 is the largest size that fits 1400 by 900 and 8 is already too large, so the panel
  // below lists indices 0 to 7, which makes eight rows.
  EXPECT_EQ(VNOptions::getOptimalScreenResolution().value().m_index, 7);
  EXPECT_FALSE(VNOptions::checkIfResolutionSupported(8));

  // The preference holds an index as text. Saving without choosing another size must ask the
  // window for that entry, 1024 by 768.
  prefs().SetString(PrefKey("ScreenResolutionV2"), "2");
  OpenAtTitle();
  Get<VNOptions>("MobileOptionsCanvas").InitiateScreenSizePanel();
  EXPECT_EQ(Named("Resolutions").Children().size(), 8u);
  SaveSettings();
  EXPECT_EQ(engine().screen().wantedSize, IVec2(1024, 768));
}

}  // namespace
}  // namespace hm
