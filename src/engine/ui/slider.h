// A value chosen along a horizontal track. It moves the anchors of its fill and handle, children of the
// track.
#pragma once

#include "engine/ui/control.h"

namespace hm {

class Slider : public Control {
 public:
  void Describe(Fields& fields) override;

  float Value() const { return m_value; }
  // Held within the range. Raises onChange if that is a change.
  void SetValue(float value);

  void Arrange(int axis) override;

  Signal<float> onChange;

 private:
  void OnPointerDown() override { OnDrag(); }
  bool BeginDrag(Vec2) override { return Interactable(); }
  void OnDrag() override;

  Ref<RectTransform> m_track, m_fill, m_handle;
  float m_min = 0, m_max = 1;
  float m_value = 0;
};

}  // namespace hm
