// Shows pictures one after another in an image, starting over whenever it is enabled. Unless it loops, it
// disables itself after the last.
#pragma once

#include <vector>

#include "engine/ui/image.h"

namespace hm {

class UIFrameByFrameAnimation : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { RestartRoutine(m_playing, Play()); }
  void OnDisable() override { m_playing.Stop(); }
  Routine Play();

  Ref<Image> m_image;
  std::vector<std::shared_ptr<Sprite>> m_Frames;
  float m_SecondsForNextFrame = 0.1f;
  bool m_reversed = false;
  bool m_looping = false;
  RoutineHandle m_playing;
};

}  // namespace hm
