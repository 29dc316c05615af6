// Small scripts that give a button its sounds, its look under the pointer, or the look of being locked.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"

namespace hm {

// The hover sound, if the control on that object can be pressed.
void PlayHoverIfUsable(const Object& object);

class ExtrasSoundScript : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  void OnMouseClick();

 private:
  void OnPointerEnter() override { PlayHoverIfUsable(Owner()); }
};

// Swaps one object for two others under the pointer. Each of the three may be left out.
class ButtonWithAnimatedScript : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  // Closes the story's open screen.
  void ForceCloseAnyPopup();

 private:
  void OnEnable() override;
  void OnPointerEnter() override;
  void OnPointerExit() override { ShowHovered(false); }
  void ShowHovered(bool hovered);

  Ref<Object> m_normalLook, m_hoveredLook, m_text;
};

// Its image shows only under the pointer.
class OnMouseFunctions : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  void MouseClickSound();

 private:
  void OnPointerEnter() override;
  void OnPointerExit() override { m_image->SetAlpha(0); }

  Ref<Image> m_image;
};

// Lights up while a finger holds it and is on it.
class MobileMenuButton : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  bool TakesPresses() const override { return true; }

 private:
  void Start() override { m_normalIcon = m_icon->GetSprite(); }
  void OnPointerDown() override { Refresh(); }
  void OnPointerUp() override { Refresh(); }
  void OnPointerEnter() override { Refresh(); }
  void OnPointerExit() override { Refresh(); }
  void Refresh();

  Ref<Image> m_icon;
  Ref<Object> m_outline;
  std::shared_ptr<Sprite> m_normalIcon, m_highlightedIcon;
};

// Locked, its object is faint and lets the pointer through.
class UnlockableButtonScript : public Component {
 public:
  void CheckToUnlock(bool flag);
};

}  // namespace hm
