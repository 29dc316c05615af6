/*
 * Keeps a scroll view and a slider at the same height every frame, with m_source naming the
 * leader, which keeps its lead after the press has ended.
 */
#include "story/ui/widgets/scroll_rect_workaround.h"

#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(ScrollRectWorkaround);
HM_COMPONENT(ScrollRectHandleWorkaround);

void ScrollRectWorkaround::Describe(Fields& fields) {
  fields.Required("scrollRect", m_scrollRect);
  fields.Required("slider", m_slider);
}

void ScrollRectWorkaround::LateUpdate() {
  if (m_slider->Pressed()) m_source = UpdateValue::Slider;
  const float position = m_scrollRect->NormalizedPosition().y;
  if (m_source == UpdateValue::ScrollRect) {
    m_slider->SetValue(position);
  } else if (m_slider->Value() != position) {
    // Written only on a difference, so a resting view is left alone.
    m_scrollRect->SetNormalizedPosition(kY, m_slider->Value());
  }
}

void ScrollRectHandleWorkaround::Describe(Fields& fields) { fields.Required("workaround", m_workaround); }

}  // namespace hm
