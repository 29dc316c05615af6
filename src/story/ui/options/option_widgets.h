// The small scripts on the controls of the options screen.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace hm {

struct ScreenResolutionSize {
  int32_t m_Width = 0, m_Height = 0;
  int32_t m_index = 0;  // What the preference stores.
};

// One of the choices that the screen makes from a template.
class CaptionedToggle : public Component {
 public:
  void Describe(Fields& fields) override;
  hm::Toggle& Toggle() const { return *m_ToggleComponent; }

 protected:
  void Reset(std::string_view caption);

 private:
  Ref<hm::Toggle> m_ToggleComponent;
  Ref<Text> m_ToggleCaption;
};

class LanguageToggleScript : public CaptionedToggle {
 public:
  void InitiateToggle(int32_t languageID, std::string_view languageName);
  int32_t LanguageID() const { return m_languageID; }

 private:
  int32_t m_languageID = 0;
};

class ScreenResoToggleScript : public CaptionedToggle {
 public:
  void InitiateToggle(ScreenResolutionSize _size);
  const ScreenResolutionSize& Size() const { return m_size; }

 private:
  ScreenResolutionSize m_size;
};

// The choice to skip minigames as two toggles of a group: play, then skip.
class QTEsettingsScript : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetDefault();
  // The first toggle that is on; 0 when none is.
  int32_t CheckForSetting() const;

  std::vector<Ref<Toggle>> m_Toggles;

 private:
  void Start() override;
};

class VNVoicePanel : public Component {
 public:
  void Describe(Fields& fields) override;
  void Init(std::string_view name, float value);

 private:
  Ref<Text> m_sliderName;
  Ref<Slider> m_voiceSlider;
};

}  // namespace hm
