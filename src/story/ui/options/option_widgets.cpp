/*
 * Binds the small option controls to their scene objects and moves values between them and their
 * owner. Toggles made from a template are reset, captioned and given the value they stand for,
 * which the owner reads back later. The minigame setting instead reads its own preference at the
 * start, and its position in the list is the value.
 */
#include "story/ui/options/option_widgets.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/scene/fields.h"
#include "framework/services/game_constants.h"

namespace hm {

HM_COMPONENT(LanguageToggleScript);
HM_COMPONENT(ScreenResoToggleScript);
HM_COMPONENT(QTEsettingsScript);
HM_COMPONENT(VNVoicePanel);

void CaptionedToggle::Describe(Fields& fields) {
  fields.Required("m_ToggleComponent", m_ToggleComponent);
  fields.Required("m_ToggleCaption", m_ToggleCaption);
}

void CaptionedToggle::Reset(std::string_view caption) {
  // The template may have been left on; the caller decides afterwards which toggle is chosen.
  m_ToggleComponent->SetOn(false);
  m_ToggleCaption->SetText(caption);
}

void LanguageToggleScript::InitiateToggle(int32_t languageID, std::string_view languageName) {
  Reset(languageName);
  m_languageID = languageID;
}

void ScreenResoToggleScript::InitiateToggle(ScreenResolutionSize _size) {
  Reset(fmt::format("{} X {}", _size.m_Width, _size.m_Height));
  m_size = _size;
}

void QTEsettingsScript::Describe(Fields& fields) {
  fields.Required("m_Toggles", m_Toggles);
  fields.Handler("SetDefault", this, &QTEsettingsScript::SetDefault);
}

void QTEsettingsScript::Start() {
  // The comparison serves as the index: a stored 1 gives the second toggle, anything else the
  // first.
  m_Toggles.at(engine().prefs().GetInt(PrefKey("SkipQuickTime")) == 1)->SetOn(true);
}

void QTEsettingsScript::SetDefault() {
  // Written at once, without waiting for the screen's settings to be saved.
  engine().prefs().SetInt(PrefKey("SkipQuickTime"), 0);
  m_Toggles.at(0)->SetOn(true);
}

int32_t QTEsettingsScript::CheckForSetting() const {
  const auto on = std::ranges::find_if(m_Toggles, [](const auto& toggle) { return toggle->IsOn(); });
  return on == m_Toggles.end() ? 0 : static_cast<int32_t>(on - m_Toggles.begin());
}

void VNVoicePanel::Describe(Fields& fields) {
  fields.Required("m_sliderName", m_sliderName);
  fields.Required("m_voiceSlider", m_voiceSlider);
}

void VNVoicePanel::Init(std::string_view name, float value) {
  m_sliderName->SetText(name);
  m_voiceSlider->SetValue(value);
}

}  // namespace hm
