// A frame-rate meter in the middle of the screen, averaged over an interval.
#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/utilities/korv_base_utilities.h"

namespace hm {

class FrameRate : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("updateInterval", m_updateInterval);
    fields.Required("text", m_text);
  }

 private:
  void Start() override {
    const IVec2 middle{KorvBaseUtilities::RootScreenWidth() / 2, KorvBaseUtilities::RootScreenHeight() / 2};
    Ref(Owner().GetComponent<RectTransform>())->SetAnchoredPosition(middle);
  }

  void Update() override {
    // A frame with no elapsed time is left out altogether, which also keeps the division below
    // from dividing by zero.
    if (DeltaTime() <= 0) return;
    m_timeLeft -= DeltaTime();
    // The time scale cancels out of the rate: a scale of 2 with a delta of 0.04 adds 50. The text
    // shows the mean of these rates.
    m_accum += engine().clock().TimeScale() / DeltaTime();
    ++m_frames;
    if (m_timeLeft > 0) return;
    m_text->SetText(fmt::format("{:.2f} FPS", m_accum / m_frames));
    m_accum = 0;
    m_frames = 0;
    m_timeLeft = m_updateInterval;
  }

  Ref<Text> m_text;
  float m_updateInterval = 0.5f;
  float m_accum = 0;
  int32_t m_frames = 0;
  // Starting at 0 makes the first counted frame report at once.
  float m_timeLeft = 0;
};

HM_COMPONENT(FrameRate);

}  // namespace hm
