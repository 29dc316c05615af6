// Follows a voice clip and tells how wide the mouth is open. It makes no sound: whoever starts it also plays
// the clip.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace hm {

class LipSync : public Component {
 public:
  // Raised with true when talking starts, and with false when it ends or is stopped.
  Signal<bool> talkStatusChanged;

  void Play(std::shared_ptr<const AudioClip> clip);
  void Stop();

  bool IsTalking() const { return m_clip != nullptr; }
  float Time() const { return m_time; }
  float ClipLength() const { return m_clip ? static_cast<float>(m_clip->Length()) : 0; }

  // From 0 (closed) to 3 (wide open), by the loudness now against the loudest of the clip.
  int MouthIndex();

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  std::shared_ptr<const AudioClip> m_clip;
  float m_time = 0;
  std::vector<float> m_loudness;  // Measured when first asked for, so a line that is skipped costs nothing.
};

}  // namespace hm
