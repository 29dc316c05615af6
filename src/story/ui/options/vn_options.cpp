/*
 * Runs the options screen, from binding its controls to storing what the player chose. Start hides
 * the panels that are closed to the story, shows the stored settings and only then listens to the
 * volume sliders, which are heard at once but stored on saving. SaveSettings writes the
 * preferences; a change of texture quality needs a confirmation and a download besides. OnDestroy
 * returns the sound to the stored volumes, which undoes a change that was not saved.
 */
#include "story/ui/options/vn_options.h"

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/services/d.h"
#include "framework/services/option_values.h"
#include "media/downloads/dlc_downloader.h"
#include "media/scenes/scene_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"
#include "story/ui/screen_popups.h"

namespace hm {
namespace {

constexpr char kLastTabPreference[] = "OptionsLastMenuOpened";
// The minigame tab, counting from 0 in the order of kTabNames; used until a last tab has been
// stored.
constexpr int32_t kFirstTab = 3;

constexpr std::pair<SqlText::Language, std::string_view> kLanguages[] = {
    {SqlText::Language::ENGLISH, "LANGUAGE_EN"},
    {SqlText::Language::SIMPLIFIEDCHINESE, "LANGUAGE_CN"},
    {SqlText::Language::TRADITIONALCHINESE, "LANGUAGE_ZH"},
};

// The third number is what the preference stores, so an existing size must keep its number when
// the table changes.
constexpr ScreenResolutionSize kScreenSizes[] = {
    {3840, 2160, 13}, {2560, 1440, 12}, {1920, 1080, 11}, {1680, 1050, 10}, {1600, 900, 9},
    {1440, 900, 8},   {1366, 768, 7},   {1360, 768, 6},   {1280, 768, 5},   {1280, 720, 4},
    {1152, 864, 3},   {1024, 768, 2},   {800, 600, 1},    {640, 480, 0},
};

IVec2 DesktopSize() { return Runtime::GetEngine().screen().displaySize; }

}  // namespace

HM_COMPONENT(VNOptions);

void VNOptions::Describe(Fields& fields) {
  fields.Required("m_textSpdSlider", m_textSpdSlider);
  fields.Required("m_AutoPlaySpdSlider", m_AutoPlaySpdSlider);
  fields.Required("m_BGMSoundSlider", m_BGMSoundSlider);
  fields.Required("m_soundFXSlider", m_soundFXSlider);
  fields.Required("m_CharacterVoiceSlider", m_CharacterVoiceSlider);

  // The pairs hold references, so the loop below fills the members themselves. The names are the
  // keys of the scene's data and must match it.
  const std::pair<std::string_view, Ref<Toggle>&> toggles[] = {
      {"m_SkipAllToggle", m_SkipAllToggle},
      {"m_SkipOnlyReadTextToggle", m_SkipOnlyReadTextToggle},
      {"m_SkipNormalToggle", m_SkipNormalToggle},
      {"m_SkipInstantToggle", m_SkipInstantToggle},
      {"m_fullScreenDisplay", m_fullScreenDisplay},
      {"m_windowScreenDisplay", m_windowScreenDisplay},
      {"m_dHighQualityToggle", m_dHighQualityToggle},
      {"m_dMidQualityToggle", m_dMidQualityToggle},
      {"m_dLowQualityToggle", m_dLowQualityToggle},
      {"m_tHighQualityToggle", m_tHighQualityToggle},
      {"m_tLowQualityToggle", m_tLowQualityToggle},
      {"m_EasyDifficultyToggle", m_EasyDifficultyToggle},
      {"m_NormalDifficultyToggle", m_NormalDifficultyToggle},
      {"m_SkipQTEToggle", m_SkipQTEToggle},
      {"m_runInBackgroundToggle", m_runInBackgroundToggle},
      {"m_debugInfoToggle", m_debugInfoToggle},
  };
  for (const auto& [name, toggle] : toggles) fields.Required(name, toggle);

  // The order here numbers the tabs for OpenSubSettings and for the stored last tab. "Sound" is 2
  // and binds m_SoundSettingsToggle and m_SoundSettingsRect.
  constexpr std::string_view kTabNames[kTabs] = {"Display", "Text", "Sound", "QTE"};
  for (size_t tab = 0; tab < kTabs; ++tab) {
    fields.Required(fmt::format("m_{}SettingsToggle", kTabNames[tab]), m_tabs[tab]);
    fields.Required(fmt::format("m_{}SettingsRect", kTabNames[tab]), m_pages[tab]);
  }

  fields.Required("m_LanguageToggle", m_LanguageToggle);
  fields.Required("m_LanguageTogglesTransform", m_LanguageTogglesTransform);
  fields.Required("m_LanguagesPanel", m_languages.panel);
  fields.Required("m_LanguageRestrictionText", m_languages.restrictionText);
  fields.Required("m_ScreenResolutionToggle", m_ScreenResolutionToggle);
  fields.Required("m_ScreenResoTogglesTransform", m_ScreenResoTogglesTransform);
  fields.Required("m_ScreenSizesPanel", m_screenSizes.panel);
  fields.Required("m_ResolutionRestrictionText", m_screenSizes.restrictionText);
  // Not required, unlike the other panels, which is why Start tests each part before using it.
  fields("m_TextureQualityPanel", m_textureQuality.panel);
  fields("m_TextureQualityRestrictionText", m_textureQuality.restrictionText);

  fields.Handler("OpenSubSettings", this, &VNOptions::OpenSubSettings);
  fields.Handler("SaveSettings", this, &VNOptions::SaveSettings);
  fields.Handler("SetDefault", this, &VNOptions::SetDefault);
  fields.Handler("Close", this, &VNOptions::Close);
  fields.Handler("PlayMouseEnterSound", this, &VNOptions::PlayMouseEnterSound);
}

void VNOptions::Start() {
  const std::string& scene = Owner().scene().Name();
  const bool inStory = scene == SceneService::VNScene || scene == SceneService::MobileVNScene;
  // Each of these panels is replaced by its restriction text while the story is running.
  for (const TitleOnlyPanel* part : {&m_languages, &m_screenSizes, &m_textureQuality}) {
    if (part->panel) part->panel->SetActive(!inStory);
    if (part->restrictionText) part->restrictionText->SetActive(inStory);
  }
  BuildLanguagePanel();
  ShowStoredSettings();

  // Connected after the stored settings are shown, so filling in the sliders does not count as a
  // change by the player.
  m_BGMSoundSlider->onChange.Connect(
      this, [](float volume) { Service::Get<SoundService>().OnMusicVolumeChanged(volume); });
  m_soundFXSlider->onChange.Connect(
      this, [](float volume) { Service::Get<SoundService>().OnSFXVolumeChanged(volume); });

  // A negative number turns into a huge size_t, so the one test below sends it to tab 0 along with
  // those that are too large.
  const size_t tab = engine().prefs().GetInt(PrefKey(kLastTabPreference), kFirstTab);
  m_tabs[tab < kTabs ? tab : 0]->SetOn(true);
}

void VNOptions::OnDestroy() {
  Preferences& prefs = engine().prefs();
  // Asked for with Find, because the sound service may already be gone when the screen is
  // destroyed.
  if (auto* const sound = Service::Find<SoundService>()) {
    sound->OnMusicVolumeChanged(OptionValue(prefs, SoundService::kMusicVolumeKey));
    sound->OnSFXVolumeChanged(OptionValue(prefs, SoundService::kEffectVolumeKey));
  }
  // Negative means that no tab was opened, and the stored one is then kept.
  if (m_OptionsLastMenuOpened >= 0) prefs.SetInt(PrefKey(kLastTabPreference), m_OptionsLastMenuOpened);
  prefs.Save();
}

template <class Script>
Script& VNOptions::AddToggle(const std::shared_ptr<Template>& source, Object& holder,
                             std::vector<Ref<Script>>& made) {
  const Ref toggle(source ? Owner().scene().Instantiate(*source, &holder) : nullptr);
  // The list keeps the Ref while the caller gets the component itself, so the result stays good
  // when the list grows.
  return *made.emplace_back(toggle->template GetComponent<Script>());
}

void VNOptions::BuildLanguagePanel() {
  for (const auto& [language, captionKey] : kLanguages) {
    auto& script = AddToggle(m_LanguageToggle, *m_LanguageTogglesTransform, m_LanguageToggles);
    script.InitiateToggle(static_cast<int32_t>(language), Localized(captionKey));
    script.Toggle().SetOn(language == Service::Get<SqlText>().GetSelectedLanguage());
  }
}

void VNOptions::OpenSubSettings(int32_t index) {
  m_OptionsLastMenuOpened = index;
  // cmp_equal compares the signed index by value: -1 matches no tab, and every page is hidden.
  for (size_t tab = 0; tab < kTabs; ++tab) m_pages[tab]->SetActive(std::cmp_equal(tab, index));
  PlayButtonClickSound();
}

void VNOptions::SaveSettings() {
  SoundService::PlayClick();
  StoreStorySettings();
  StoreVolumes();
  StoreAndApplyDeviceSettings();
  const bool stored = engine().prefs().Save();
  D::Log("Options done!");

  const bool isLowQuality = !m_tHighQualityToggle->IsOn();
  // Asked only if the toggle differs from the quality in use; saving the other options does not
  // depend on the answer.
  if (isLowQuality != GameData::isLowQualityTexture()) CheckAndDLMissingBundle(isLowQuality);
  ShowNotice(stored ? "OPTIONS_APPLIED" : "OPTIONS_NOT_STORED");
}

void VNOptions::CheckAndDLMissingBundle(bool isLowQuality) {
  // Nothing about the textures changes until the first action runs; the second only calls
  // ShowTextureQuality.
  Service::Get<PopupService>().ShowConfirmationCanvas(
      Localized("TEXTURE_QUALITY_CONFIRMATION"),
      {this, [this, isLowQuality](const KorvArgs&) { SwitchTextures(isLowQuality); }},
      MakeAction(this, &VNOptions::ShowTextureQuality));
}

// The mark reaches the disk first, so that a game killed during the download takes it up again when it
// starts.
void VNOptions::SwitchTextures(bool isLowQuality) {
  GameUtility::GetGameData().SetNewResourcePendingDownload();
  // Without the mark on disk the quality stays as it was and no download starts.
  if (!GameUtility::GetGameStateManager().Flush()) {
    ShowTextureQuality();
    return ShowNotice("OPTIONS_NOT_STORED");
  }
  GameData::setLowQualityTexture(isLowQuality);
  engine().prefs().Save();

  ClosePopup();
  // The new quality concerns the whole game, so every chapter is fetched, not just one as when the
  // story reaches a missing chapter.
  Ref(Service::Get<PopupService>().ShowDLCDownloadCanvas())
      ->Init(DLCDownloader::kEveryChapter, false, true)
      .StartDLC();
}

void VNOptions::Close() { CloseScreen(Owner()); }

// Closes without the click and without telling the story, unlike Close.
void VNOptions::ClosePopup() { Service::Get<PopupService>().Close(Owner()); }

void VNOptions::PlayMouseEnterSound() { SoundService::PlayHover(); }

void VNOptions::PlayButtonClickSound() {
  // The first call after opening is silent, since Start turns a tab on without a click by the
  // player.
  if (!std::exchange(m_justOpened, false)) SoundService::PlayClick();
}

// Both sides must fit. A desktop of 1366 by 768 keeps 1280 by 768 but loses 1152 by 864, which is
// too high. The order of the table is kept.
std::vector<ScreenResolutionSize> VNOptions::getAvailableResolutions() {
  std::vector<ScreenResolutionSize> sizes;
  std::ranges::copy_if(kScreenSizes, std::back_inserter(sizes), [desktop = DesktopSize()](const auto& size) {
    return size.m_Width <= desktop.x && size.m_Height <= desktop.y;
  });
  return sizes;
}

std::optional<ScreenResolutionSize> VNOptions::getOptimalScreenResolution() {
  const auto sizes = getAvailableResolutions();
  // The maximum of an empty range is undefined, so a desktop smaller than the smallest size gets
  // no answer.
  if (sizes.empty()) return std::nullopt;
  // None is larger than the desktop, so the nearest has the longest sides.
  return std::ranges::max(sizes, {}, [](const auto& size) { return size.m_Width + size.m_Height; });
}

// Searches only the sizes that fit now, so index 13, stored on a larger desktop, gives nothing on
// one of 1920 by 1080.
std::optional<ScreenResolutionSize> VNOptions::getResolutionByIndex(int32_t index) {
  const auto sizes = getAvailableResolutions();
  const auto found = std::ranges::find(sizes, index, &ScreenResolutionSize::m_index);
  return found == sizes.end() ? std::nullopt : std::optional(*found);
}

void VNOptions::InitiateScreenSizePanel() {
  m_screenSizes.panel->Parent()->SetActive(true);
  const auto stored = ParseInt(engine().prefs().GetString(PrefKey("ScreenResolutionV2")));
  for (const ScreenResolutionSize& size : getAvailableResolutions()) {
    auto& script = AddToggle(m_ScreenResolutionToggle, *m_ScreenResoTogglesTransform, m_ResolutionToggles);
    script.InitiateToggle(size);
    // If the stored size no longer fits the desktop, it has no toggle and none is turned on.
    script.Toggle().SetOn(size.m_index == stored);
  }
}

}  // namespace hm
