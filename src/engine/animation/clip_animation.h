// Holds named clips and plays one of them at a time. The first is the default clip.
#pragma once

#include <span>

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

namespace hm {

class ClipAnimation : public Component {
 public:
  void Describe(Fields& fields) override;

  // Plays on from the clip's time; an empty name is the default clip. A missing clip is logged.
  void Play(std::string_view name = {});
  // Rewinds every clip. The objects keep their pose.
  void Stop();
  bool IsPlaying() const { return m_playing != nullptr; }

  // Null when there is no such clip.
  Clip* Find(std::string_view name);
  std::span<Clip> Clips() { return m_clips; }

  void SetPlayAutomatically(bool automatic) { m_playOnEnable = automatic; }

 protected:
  void OnEnable() override;
  void Animate() override;
  void OnDisable() override { Stop(); }

 private:
  std::vector<Clip> m_clips;
  Clip* m_playing = nullptr;
  uint32_t m_playCount = 0;
  bool m_playOnEnable = false;
};

}  // namespace hm
