/*
 * Moves menu panels and bars a little each frame. A handler such as Slide sets the wanted state,
 * and Update then carries the object towards it. The buttons controller drives two slides with one
 * flag, while the gliding bar works from its mode and its present position. The home that a slide
 * is measured from is taken in Start.
 */
#include "story/ui/widgets/sliding_menus.h"

#include <glm/geometric.hpp>

#include "engine/scene/fields.h"

namespace hm {
namespace {

constexpr Vec2 kBarAway{532, 0};

}  // namespace

HM_COMPONENT(SlideTransition);
HM_COMPONENT(MobileMenuButtonsController);
HM_COMPONENT(ButtonMenusScript);
HM_COMPONENT(GameplayMenuTransition);

void SlideTransition::Describe(Fields& fields) {
  fields("m_TargetLocation", m_TargetLocation);
  fields("speed", m_speed);
  fields.Handler("Slide", this, &SlideTransition::Slide);
}

void SlideTransition::Slide(bool inverse) {
  EnsureStarted();
  // Progress counts from the start of the present slide, so a reversal has to mirror it. Turned
  // back at 0.3 of the way, it becomes 0.7, and Update places the object at 1 - 0.7 = 0.3 of the
  // offset, where it already was.
  if (m_progress > 0) m_progress = 1 - m_progress;
  m_inverse = inverse;
  m_moving = true;
}

void SlideTransition::Update() {
  if (!m_moving) return;
  const float distance = glm::length(m_home - m_TargetLocation);
  m_progress = distance > 0 ? Clamp01(m_progress + m_speed * DeltaTime() / distance) : 1;
  transform().SetLocalPosition(m_home + m_TargetLocation * (m_inverse ? 1 - m_progress : m_progress));
  m_moving = m_progress < 1;
}

void MobileMenuButtonsController::Describe(Fields& fields) {
  fields.Required("menuPanel", m_menuPanel);
  fields.Required("controlPanel", m_controlPanel);
  fields.Required("closeButton", m_closeButton);
  fields.Handler("OpenMenu", this, &MobileMenuButtonsController::OpenMenu);
  fields.Handler("CloseMenu", this, &MobileMenuButtonsController::CloseMenu);
}

void MobileMenuButtonsController::SetOpen(bool open) {
  m_menuPanel->Slide(!open);
  m_controlPanel->Slide(!open);
  m_closeButton->SetActive(open);
}

void ButtonMenusScript::Describe(Fields& fields) {
  fields.Required("bar", m_bar);
  fields.Required("menuButton", m_menuButton);
  fields.Handler("MenuButton", this, &ButtonMenusScript::MenuButton);
  fields.Handler("HideButton", this, &ButtonMenusScript::HideButton);
}

void ButtonMenusScript::MenuButton() {
  BarRect().SetAnchoredPosition(kBarAway);
  SetMode(MenuMode::OpenedMenu);
}

void ButtonMenusScript::SetMode(MenuMode mode) {
  m_mode = mode;
  m_menuButton->SetAlpha(mode == MenuMode::ClosedMenu ? 1 : 0);
  // Being transparent is not enough: the hidden button must also let the pointer through.
  m_menuButton->SetCatchesPointer(mode == MenuMode::ClosedMenu);
}

void ButtonMenusScript::Update() {
  const bool open = m_mode == MenuMode::OpenedMenu;
  const Vec2 position = BarRect().AnchoredPosition();
  // Each frame covers a share of the remaining way, so the movement slows near its end. In a frame
  // of 0.05 s an opening bar covers 0.35 of it, a closing one 0.15, while the closing bar's alpha
  // loses half.
  BarRect().SetAnchoredPosition(Lerp(position, open ? Vec2(0) : kBarAway, DeltaTime() * (open ? 7 : 3)));
  m_bar->SetAlpha(Lerp(m_bar->Alpha(), open ? 1.0f : 0.0f, DeltaTime() * (open ? 7 : 10)));
}

void GameplayMenuTransition::Describe(Fields& fields) {
  fields("menuController", m_menuController);
  fields("panelButtons", m_panelButtons);
  fields("index", m_index);
}

}  // namespace hm
