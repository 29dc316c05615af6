// For a scroll view with a slider of its own in place of a scroll bar: whichever was touched last leads the
// other.
#pragma once

#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

namespace hm {

class ScrollRectWorkaround : public Component {
 public:
  enum class UpdateValue { ScrollRect, Slider };

  void Describe(Fields& fields) override;

  void TakeUpdateFrom(UpdateValue source) { m_source = source; }

 private:
  void LateUpdate() override;

  Ref<ScrollRect> m_scrollRect;
  Ref<Slider> m_slider;
  UpdateValue m_source = UpdateValue::ScrollRect;
};

// On the scroll view: a press there gives it the lead.
class ScrollRectHandleWorkaround : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  bool TakesPresses() const override { return true; }

 private:
  void OnPointerDown() override {
    m_workaround->TakeUpdateFrom(ScrollRectWorkaround::UpdateValue::ScrollRect);
  }

  Ref<ScrollRectWorkaround> m_workaround;
};

}  // namespace hm
