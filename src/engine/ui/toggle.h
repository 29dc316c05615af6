// A control that is on or off. Below a ToggleGroup it is one of several choices.
#pragma once

#include "engine/ui/control.h"

namespace hm {

class Toggle : public Control {
 public:
  void Describe(Fields& fields) override;

  bool IsOn() const override { return m_on; }
  // Raises the events if that is a change. Switching on first switches the rest of its group off.
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }

  Signal<bool> onChange;
  // It has been switched on.
  Signal<> onSelect;

 protected:
  void OnPointerClick() override;

 private:
  void Set(bool on, bool notify);

  bool m_on = false;
};

// Of the toggles below it, and below no nearer group, at most one is on, and a tap cannot switch that one
// off.
class ToggleGroup final : public Component {
 public:
  std::vector<Toggle*> Toggles() const;
  // Null when all are off.
  Toggle* Selected() const;
};

}  // namespace hm
