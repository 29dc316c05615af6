// The options popup of the title and the story. Its controls show the stored preferences and change none of
// them until Save; only the two volumes are heard at once, and they are set back however the popup goes.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "media/popups/popup_obj_base.h"
#include "story/ui/options/option_widgets.h"

namespace hm {

class Template;

class VNOptions : public PopupObjBase {
 public:
  // The sizes that fit the desktop, largest first.
  static std::vector<ScreenResolutionSize> getAvailableResolutions();
  static std::optional<ScreenResolutionSize> getOptimalScreenResolution();
  static std::optional<ScreenResolutionSize> getResolutionByIndex(int32_t index);
  static bool checkIfResolutionSupported(int32_t index) { return getResolutionByIndex(index).has_value(); }

  void Describe(Fields& fields) override;

  // 0 display, 1 text, 2 sound, 3 minigames.
  void OpenSubSettings(int32_t index);
  void SaveSettings();
  void SetDefault();
  void Close();
  void ClosePopup() override;
  void PlayMouseEnterSound();
  // Silent the first time, which is the opening tab's.
  void PlayButtonClickSound();
  // Adds the list of window sizes, which a phone has no use for.
  void InitiateScreenSizePanel();

 private:
  static constexpr size_t kTabs = 4;

  // Something that can be changed at the title only, and what the story shows in its place.
  struct TitleOnlyPanel {
    Ref<Object> panel, restrictionText;
  };

  void Start() override;
  void OnDestroy() override;

  // vn_options.cpp
  void BuildLanguagePanel();
  template <class Script>
  Script& AddToggle(const std::shared_ptr<Template>& source, Object& holder, std::vector<Ref<Script>>& made);
  void CheckAndDLMissingBundle(bool isLowQuality);
  void SwitchTextures(bool isLowQuality);

  // vn_options_preferences.cpp
  void ShowStoredSettings();
  void ShowTextureQuality();
  void StoreStorySettings();
  void StoreVolumes();
  void StoreAndApplyDeviceSettings();

  Ref<Slider> m_textSpdSlider, m_AutoPlaySpdSlider, m_BGMSoundSlider, m_soundFXSlider;
  std::vector<Ref<Slider>> m_CharacterVoiceSlider;  // By VolumeName.
  // Each line is one group.
  Ref<Toggle> m_SkipAllToggle, m_SkipOnlyReadTextToggle;
  Ref<Toggle> m_SkipNormalToggle, m_SkipInstantToggle;
  Ref<Toggle> m_fullScreenDisplay, m_windowScreenDisplay;
  Ref<Toggle> m_dHighQualityToggle, m_dMidQualityToggle, m_dLowQualityToggle;
  Ref<Toggle> m_tHighQualityToggle, m_tLowQualityToggle;
  Ref<Toggle> m_EasyDifficultyToggle, m_NormalDifficultyToggle;
  // These stand alone.
  Ref<Toggle> m_SkipQTEToggle, m_runInBackgroundToggle, m_debugInfoToggle;

  TitleOnlyPanel m_languages, m_screenSizes, m_textureQuality;
  std::shared_ptr<Template> m_LanguageToggle, m_ScreenResolutionToggle;
  Ref<Object> m_LanguageTogglesTransform, m_ScreenResoTogglesTransform;
  std::vector<Ref<LanguageToggleScript>> m_LanguageToggles;
  std::vector<Ref<ScreenResoToggleScript>> m_ResolutionToggles;

  std::array<Ref<Toggle>, kTabs> m_tabs;
  std::array<Ref<Object>, kTabs> m_pages;
  int32_t m_OptionsLastMenuOpened = -1;
  bool m_justOpened = true;
};

}  // namespace hm
