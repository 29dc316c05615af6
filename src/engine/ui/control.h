// What buttons, toggles, sliders and drop-downs share, and how their graphics follow their state.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace hm {

class Control : public PointerHandler {
 public:
  void Describe(Fields& fields) override;

  // Its own switch, and that of every CanvasGroup above it.
  bool Interactable() const { return m_interactable && GroupsAllowInput(); }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  virtual bool IsOn() const { return false; }

  bool TakesPresses() const override { return true; }
  bool Works() const override { return Interactable(); }

 private:
  bool m_interactable = true;
};

class Button : public Control {
 public:
  void Describe(Fields& fields) override;

  Signal<> onClick;

 protected:
  void OnPointerClick() override;
};

// Fades the graphic on its object to a colour for the state of the nearest control at or above it. The first
// state that holds and has a colour wins: disabled, pressed, on, hover. With none, the graphic shows its own.
class Look final : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { m_settled = false; }
  void Start() override;
  void LateUpdate() override;
  std::optional<Color> Wanted() const;

  std::optional<Color> m_disabled, m_pressed, m_on, m_hover;
  Ref<Control> m_control;
  Ref<Graphic> m_graphic;
  Color m_color;
  float m_weight = 0;
  bool m_settled = false;
};

}  // namespace hm
