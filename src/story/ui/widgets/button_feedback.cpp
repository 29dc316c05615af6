/*
 * Reacts to the pointer with sounds and changes of look, and shows buttons as locked or unlocked.
 * Describe ties the members and the click handlers to names, while the pointer callbacks arrive
 * through PointerHandler. The hover sound goes through one shared check, so a button that cannot
 * be pressed stays silent.
 */
#include "story/ui/widgets/button_feedback.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control.h"
#include "framework/services/d.h"
#include "story/ui/screen_popups.h"

namespace hm {
namespace {

constexpr float kLockedOpacity = 0.25f;

}  // namespace

HM_COMPONENT(ExtrasSoundScript);
HM_COMPONENT(ButtonWithAnimatedScript);
HM_COMPONENT(OnMouseFunctions);
HM_COMPONENT(MobileMenuButton);
HM_COMPONENT(UnlockableButtonScript);

// An object without a Control is silent as well.
void PlayHoverIfUsable(const Object& object) {
  const auto* const control = object.GetComponent<Control>();
  if (control && control->Interactable()) SoundService::PlayHover();
}

void ExtrasSoundScript::Describe(Fields& fields) {
  fields.Handler("OnMouseClick", this, &ExtrasSoundScript::OnMouseClick);
}

void ExtrasSoundScript::OnMouseClick() { SoundService::PlayClick(); }

void ButtonWithAnimatedScript::Describe(Fields& fields) {
  fields("normalLook", m_normalLook);
  fields("hoveredLook", m_hoveredLook);
  fields("text", m_text);
  fields.Handler("ForceCloseAnyPopup", this, &ButtonWithAnimatedScript::ForceCloseAnyPopup);
}

void ButtonWithAnimatedScript::ForceCloseAnyPopup() {
  D::Log("Close!");
  CloseScreen(Owner());
}

void ButtonWithAnimatedScript::OnEnable() {
  PointerHandler::OnEnable();
  // A button switched off under the pointer may not see it leave, so each enabling starts from the
  // normal look.
  ShowHovered(false);
}

void ButtonWithAnimatedScript::OnPointerEnter() {
  ShowHovered(true);
  PlayHoverIfUsable(Owner());
}

void ButtonWithAnimatedScript::ShowHovered(bool hovered) {
  if (m_normalLook) m_normalLook->SetActive(!hovered);
  if (m_hoveredLook) m_hoveredLook->SetActive(hovered);
  if (m_text) m_text->SetActive(hovered);
}

void OnMouseFunctions::Describe(Fields& fields) {
  fields.Required("image", m_image);
  fields.Handler("MouseClickSound", this, &OnMouseFunctions::MouseClickSound);
}

void OnMouseFunctions::MouseClickSound() { SoundService::PlayClick(); }

void OnMouseFunctions::OnPointerEnter() {
  // The image appears even when the control cannot be pressed; only the sound depends on that.
  m_image->SetAlpha(1);
  PlayHoverIfUsable(Owner());
}

void MobileMenuButton::Describe(Fields& fields) {
  fields.Required("icon", m_icon);
  fields("highlightedIcon", m_highlightedIcon);
  fields("outline", m_outline);
}

void MobileMenuButton::Refresh() {
  // Start stores the normal icon. A pointer event that came before it would otherwise put an empty
  // sprite on the button.
  EnsureStarted();
  // Sliding off while still holding puts the light out, and sliding back turns it on again.
  const bool lit = Pressed() && Hovered();
  m_icon->SetSprite(lit && m_highlightedIcon ? m_highlightedIcon : m_normalIcon);
  if (m_outline) m_outline->SetActive(lit);
}

void UnlockableButtonScript::CheckToUnlock(bool flag) {
  CanvasGroup& group = Owner().GetOrAddComponent<CanvasGroup>();
  group.SetAlpha(flag ? 1 : kLockedOpacity);
  group.SetInteractable(flag);
  // Without this the faint button would still keep the pointer from what lies behind it.
  group.SetCatchesPointer(flag);
}

}  // namespace hm
