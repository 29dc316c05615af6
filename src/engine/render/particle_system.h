// Many small pictures that are born in a box about the object, drift and fade: rain, dust, fog, sparks. They
// live in the object's own space, and start afresh whenever the component is enabled.
#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace hm {

class ParticleSystem : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

  // Play also sends out the burst. After Stop the living particles finish their lives.
  void Play();
  void Stop() { m_emitting = false; }
  // Freezes the particles until the next Play.
  void Pause() { m_paused = true; }
  bool IsPaused() const { return m_paused; }
  // Without looping, it emits for its duration only.
  void SetLooping(bool looping) { m_looping = looping; }
  float Duration() const { return m_duration; }
  size_t ParticleCount() const { return m_particles.size(); }

  // Added to the velocity of every particle, old or new.
  Vec3 VelocityOverLifetime() const { return m_velocityOverLifetime; }
  void SetVelocityOverLifetime(Vec3 velocity) { m_velocityOverLifetime = velocity; }

  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

 protected:
  void OnEnable() override;
  void Animate() override;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime, size, angle, spin, phase;
    float rank;  // from 0 to 1; lower qualities leave out the high ones
  };

  void Advance(float seconds);
  void Emit();
  Vec3 VelocityOf(const Particle& particle) const;
  float Within(Vec2 range) { return m_random.Range(range.x, range.y); }
  Vec3 Around(Vec3 reach);

  std::shared_ptr<Sprite> m_sprite;
  Color m_color = kWhite;
  float m_rate = 10;
  int32_t m_burst = 0;
  int32_t m_maxParticles = 1000;
  bool m_playOnEnable = true;
  bool m_prewarm = true;
  bool m_looping = true;
  float m_duration = 5;
  Vec3 m_area{0};
  Vec2 m_lifetime{1};
  Vec2 m_size{0.1f};
  Vec2 m_spin{0};
  Vec3 m_velocity{0};
  Vec3 m_velocitySpread{0};
  Vec3 m_velocityOverLifetime{0};
  Vec3 m_acceleration{0};
  float m_wander = 0;
  float m_stretch = 0;
  Curve m_alphaOverLifetime{{{0, 0}, {0.2f, 1}, {0.7f, 1}, {1, 0}}};
  Curve m_sizeOverLifetime{std::vector{Curve::Key{0, 1}}};

  // Its own, so that the game's chances do not depend on how many particles there were.
  Random m_random{0};
  std::vector<Particle> m_particles;
  float m_owed = 0;
  float m_played = 0;
  bool m_emitting = false;
  bool m_paused = false;
};

}  // namespace hm
