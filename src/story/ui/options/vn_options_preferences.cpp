// The way between the options' controls and the stored preferences, in both directions.

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "framework/services/d.h"
#include "framework/services/option_values.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/sql_text.h"
#include "state/records/game_data.h"
#include "story/ui/options/vn_options.h"

namespace hm {
namespace {

// SetDefault uses the same value that ShowStoredSettings writes for a missing key. Saved at 0.33,
// the slider gives a step of 0.67 times kSlowestTypingStep.
constexpr float kDefaultAutoPlaySpeed = 0.33f;
// These numbers go straight into screen.qualityLevel and the "QualityLevels" preference. A level
// other than 0 or 3, such as 4, shows as high quality and becomes 5 at the next Save.
constexpr int32_t kLowQuality = 0, kMidQuality = 3, kHighQuality = 5;

// Only turns one toggle on. Turning the other one off is left to their toggle group, so both must
// belong to the same group.
void Choose(bool first, const Ref<Toggle>& a, const Ref<Toggle>& b) { (first ? a : b)->SetOn(true); }

// Null when none is on.
template <class Script>
const Script* Chosen(const std::vector<Ref<Script>>& scripts) {
  // An empty list also ends in null, so a popup that built no language or size rows leaves those
  // preferences as they were.
  const auto on = std::ranges::find_if(scripts, [](const auto& script) { return script->Toggle().IsOn(); });
  return on == scripts.end() ? nullptr : on->Get();
}

}  // namespace

// Fills every control from the preferences or, for the display, from the live screen. Keys that
// must exist get a default written here if they are missing, so a first opening leaves the
// preferences filled in.
void VNOptions::ShowStoredSettings() {
  Preferences& prefs = engine().prefs();
  // Writes the fallback back before reading it, so later readers find the same value as the
  // control shows.
  const auto stored = [&](std::string_view name, int32_t whenMissing) {
    if (!prefs.HasKey(PrefKey(name))) prefs.SetInt(PrefKey(name), whenMissing);
    return prefs.GetInt(PrefKey(name));
  };

  // The channel number ties a slider to its name in kVolumeNames, so the slider list must follow
  // that order. With fewer sliders than names, at() throws.
  for (size_t channel = 0; channel < kVolumeNames.size(); ++channel) {
    const std::string key = SoundService::ChannelVolumeKey(kVolumeNames[channel]);
    m_CharacterVoiceSlider.at(channel)->SetValue(OptionValue(prefs, key, 1));
    if (prefs.HasKey(key)) continue;
    D::Log("Set Default!");
    prefs.SetFloat(key, 0.5f);
  }
  // Has to come before the slider below reads the key, or a first opening would not show 0.33.
  if (!prefs.HasKey(PrefKey("AutoPlaySpeed")))
    prefs.SetFloat(PrefKey("AutoPlaySpeed"), kDefaultAutoPlaySpeed);
  m_textSpdSlider->SetValue(OptionValue(prefs, PrefKey("TextSpeed")));
  m_AutoPlaySpdSlider->SetValue(OptionValue(prefs, PrefKey("AutoPlaySpeed")));
  m_BGMSoundSlider->SetValue(OptionValue(prefs, SoundService::kMusicVolumeKey));
  m_soundFXSlider->SetValue(OptionValue(prefs, SoundService::kEffectVolumeKey));

  m_runInBackgroundToggle->SetOn(prefs.GetInt(PrefKey("RunInBackground")) != 0);
  m_debugInfoToggle->SetOn(prefs.GetInt(PrefKey("DebugInfo")) != 0);
  m_SkipQTEToggle->SetOn(stored("SkipQuickTime", 0) == 1);
  // In these pairs 1 picks the first toggle and any other number the second. A missing difficulty
  // is stored as 1, which is normal; a missing skip setting is stored as 0.
  Choose(stored("SkipText", 0) == 1, m_SkipAllToggle, m_SkipOnlyReadTextToggle);
  Choose(stored("SkipMode", 0) == 1, m_SkipInstantToggle, m_SkipNormalToggle);
  Choose(stored("QuickTimeDifficulty", 1) == 1, m_NormalDifficultyToggle, m_EasyDifficultyToggle);

  const Screen& screen = engine().screen();
  // The display choices come from the running screen and not from the preferences, so they show
  // what is in force now.
  Choose(screen.fullScreen, m_fullScreenDisplay, m_windowScreenDisplay);
  Choose(screen.qualityLevel == kLowQuality, m_dLowQualityToggle,
         screen.qualityLevel == kMidQuality ? m_dMidQualityToggle : m_dHighQualityToggle);
  ShowTextureQuality();
}

void VNOptions::ShowTextureQuality() {
  Choose(GameData::isLowQualityTexture(), m_tLowQualityToggle, m_tHighQualityToggle);
}

// Moves the controls only and writes no preference here; the values last once the settings are
// saved.
void VNOptions::SetDefault() {
  SoundService::PlayClick();
  m_textSpdSlider->SetValue(0.5f);
  m_AutoPlaySpdSlider->SetValue(kDefaultAutoPlaySpeed);
  m_BGMSoundSlider->SetValue(0.5f);
  m_soundFXSlider->SetValue(0.6f);
  for (const auto& slider : m_CharacterVoiceSlider) slider->SetValue(1);
  // Must follow the loop, which has just set this slider to 1 along with the other channels.
  m_CharacterVoiceSlider.at(static_cast<size_t>(VolumeName::Master))->SetValue(0.7f);

  // One member of each group is enough, since the group switches its others off. The toggles that
  // stand alone have no group to do that and are switched off by name below.
  for (const auto& toggle : {m_SkipOnlyReadTextToggle, m_SkipNormalToggle, m_windowScreenDisplay,
                             m_dHighQualityToggle, m_NormalDifficultyToggle}) {
    toggle->SetOn(true);
  }
  for (const auto& toggle : {m_SkipQTEToggle, m_runInBackgroundToggle, m_debugInfoToggle})
    toggle->SetOn(false);
  // A choice that is hidden, as in the story, must not start a download of every chapter.
  if (!m_textureQuality.panel || m_textureQuality.panel->ActiveSelf()) m_tLowQualityToggle->SetOn(true);
}

void VNOptions::StoreStorySettings() {
  Preferences& prefs = engine().prefs();
  // Keeps each speed twice: the slider's position under the plain name, for showing it again, and
  // the seconds per step under the name with "Value" added, which TypeText reads for the text
  // speed. A slider at 0.75 stores a quarter of kSlowestTypingStep, and one at 1 stores 0, no wait
  // at all. The clamp keeps the step from going negative.
  const auto storeSpeed = [&](const std::string& name, const Slider& slider) {
    prefs.SetFloat(PrefKey(name), slider.Value());
    prefs.SetFloat(PrefKey(name + "Value"), kSlowestTypingStep * (1 - Clamp01(slider.Value())));
  };
  storeSpeed("TextSpeed", *m_textSpdSlider);
  storeSpeed("AutoPlaySpeed", *m_AutoPlaySpdSlider);
  // The toggles are stored as 1 or 0, the form that ShowStoredSettings compares with 1.
  prefs.SetInt(PrefKey("SkipText"), m_SkipAllToggle->IsOn());
  prefs.SetInt(PrefKey("SkipMode"), m_SkipInstantToggle->IsOn());
  prefs.SetInt(PrefKey("SkipQuickTime"), m_SkipQTEToggle->IsOn());
  prefs.SetInt(PrefKey("QuickTimeDifficulty"), m_NormalDifficultyToggle->IsOn());

  // The new id is stored first, and only then is SqlText told to load the language setting. With
  // no language chosen neither happens.
  if (const auto* const language = Chosen(m_LanguageToggles)) {
    prefs.SetInt(PrefKey("language"), language->LanguageID());
    Service::Get<SqlText>().LoadLanguageSetting();
  }
}

void VNOptions::StoreVolumes() {
  Preferences& prefs = engine().prefs();
  prefs.SetFloat(SoundService::kMusicVolumeKey, m_BGMSoundSlider->Value());
  prefs.SetFloat(SoundService::kEffectVolumeKey, m_soundFXSlider->Value());
  // Uses the same numbering of sliders and names as ShowStoredSettings, so each value returns to
  // the slider it came from.
  for (size_t channel = 0; channel < kVolumeNames.size(); ++channel) {
    prefs.SetFloat(SoundService::ChannelVolumeKey(kVolumeNames[channel]),
                   m_CharacterVoiceSlider.at(channel)->Value());
  }
}

void VNOptions::StoreAndApplyDeviceSettings() {
  Preferences& prefs = engine().prefs();
  Screen& screen = engine().screen();
  screen.fullScreen = m_fullScreenDisplay->IsOn();
  // Low quality is the fallback: it is taken when neither the middle nor the high toggle is on.
  screen.qualityLevel = m_dMidQualityToggle->IsOn()    ? kMidQuality
                        : m_dHighQualityToggle->IsOn() ? kHighQuality
                                                       : kLowQuality;
  screen.runInBackground = m_runInBackgroundToggle->IsOn();
  // Stores what was just assigned to the screen, so the running state and the preferences agree.
  prefs.SetInt(PrefKey("IsDisplayFullscreen"), screen.fullScreen);
  prefs.SetInt(PrefKey("QualityLevels"), screen.qualityLevel);
  prefs.SetInt(PrefKey("RunInBackground"), screen.runInBackground);

  // Without a chosen size the window and the stored size stay untouched. The preference holds the
  // index of the size as text, while the screen gets its width and height.
  if (const auto* const resolution = Chosen(m_ResolutionToggles)) {
    const ScreenResolutionSize& size = resolution->Size();
    screen.wantedSize = {size.m_Width, size.m_Height};
    prefs.SetString(PrefKey("ScreenResolutionV2"), std::to_string(size.m_index));
  }
  prefs.SetInt(PrefKey("DebugInfo"), m_debugInfoToggle->IsOn());
  Service::Get<PopupService>().ShowDebugInfo(m_debugInfoToggle->IsOn());
}

}  // namespace hm
