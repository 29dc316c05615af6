/*
 * Plays sprites in a routine that waits after each and disables the component at its end.
 */
#include "story/ui/widgets/ui_frame_by_frame_animation.h"

#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(UIFrameByFrameAnimation);

void UIFrameByFrameAnimation::Describe(Fields& fields) {
  fields("image", m_image);
  fields.Required("m_Frames", m_Frames);
  fields("m_SecondsForNextFrame", m_SecondsForNextFrame);
  fields("reversed", m_reversed);
  fields("looping", m_looping);
}

Routine UIFrameByFrameAnimation::Play() {
  if (!m_image) m_image = Owner().GetComponent<Image>();
  const size_t count = m_Frames.size();
  // An empty list must not loop, or shown % count would divide by zero. A reversed run makes one
  // pass even with looping set, which keeps count - 1 - shown in range: 2, 1, 0 for three frames.
  const bool endless = m_looping && !m_reversed && count > 0;
  for (size_t shown = 0; endless || shown < count; ++shown) {
    m_image->SetSprite(m_Frames[m_reversed ? count - 1 - shown : shown % count]);
    co_await Seconds(m_SecondsForNextFrame);
  }
  SetEnabled(false);
}

}  // namespace hm
