// Menus that slide into view, for layouts with no room for a standing side bar.
#pragma once

#include <vector>

#include "engine/ui/canvas.h"

namespace hm {

// Slides its object between where it starts and an offset from there.
class SlideTransition : public Component {
 public:
  void Describe(Fields& fields) override;

  // Towards the offset, or back. A reversal goes on from where the object is.
  void Slide(bool inverse);

 private:
  void Start() override { m_home = transform().LocalPosition(); }
  void Update() override;

  Vec3 m_TargetLocation{0};
  float m_speed = 1;

  Vec3 m_home{0};
  float m_progress = 0;
  bool m_inverse = false;
  bool m_moving = false;
};

class MobileMenuButtonsController : public Component {
 public:
  void Describe(Fields& fields) override;

  void OpenMenu() { SetOpen(true); }
  void CloseMenu() { SetOpen(false); }

 private:
  void SetOpen(bool open);

  Ref<SlideTransition> m_menuPanel, m_controlPanel;
  Ref<Object> m_closeButton;
};

// A bar that glides in and takes the place of the button that opened it.
class ButtonMenusScript : public Component {
 public:
  enum class MenuMode { ClosedMenu, OpenedMenu };

  void Describe(Fields& fields) override;

  void MenuButton();
  void HideButton() { SetMode(MenuMode::ClosedMenu); }

 private:
  void Start() override { m_bar->SetAlpha(0); }
  void Update() override;
  void SetMode(MenuMode mode);
  RectTransform& BarRect() const { return m_bar->Owner().GetOrAddComponent<RectTransform>(); }

  Ref<CanvasGroup> m_bar, m_menuButton;
  MenuMode m_mode = MenuMode::ClosedMenu;
};

// Only holds a menu's parts together.
class GameplayMenuTransition : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  Ref<Object> m_menuController;
  std::vector<Ref<Object>> m_panelButtons;
  int32_t m_index = 0;
};

}  // namespace hm
