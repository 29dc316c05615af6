/*
 * Simulates particles in the object's space and draws each as a quad. Every animation step emits
 * what the rate owes, moves the particles and removes those whose life is over; drawing then works
 * out size, opacity and direction from the age. Enabling clears the old particles, runs the
 * simulation ahead if asked, and then plays.
 */
#include "engine/render/particle_system.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

std::shared_ptr<Sprite> MakeSoftDot() {
  constexpr int kSide = 32;
  Bitmap dot({kSide, kSide});
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Pixel centres run from just above -1 to just below 1. Halfway out the squared distance is
      // 0.25, so alpha is 255 * 0.75 * 0.75, or 143; the corners get 0.
      const Vec2 outward = (Vec2(x, y) + 0.5f) * (2.0f / kSide) - 1.0f;
      const float inside = Clamp01(1 - glm::dot(outward, outward));
      dot.At(x, y) = {255, 255, 255, static_cast<uint8_t>(255 * inside * inside)};
    }
  }
  return std::make_shared<Sprite>(Texture::FromBitmap(std::move(dot)));
}

}  // namespace

HM_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("sprite", m_sprite);
  fields("color", m_color);
  fields("rate", m_rate);
  fields("burst", m_burst);
  fields("maxParticles", m_maxParticles);
  fields("playOnEnable", m_playOnEnable);
  fields("prewarm", m_prewarm);
  fields("looping", m_looping);
  fields("duration", m_duration);
  fields("area", m_area);
  fields("lifetime", m_lifetime);
  fields("size", m_size);
  fields("spin", m_spin);
  fields("velocity", m_velocity);
  fields("velocitySpread", m_velocitySpread);
  fields("velocityOverLifetime", m_velocityOverLifetime);
  fields("acceleration", m_acceleration);
  fields("wander", m_wander);
  fields("stretch", m_stretch);
  fields("alphaOverLifetime", m_alphaOverLifetime);
  fields("sizeOverLifetime", m_sizeOverLifetime);
  fields.Handler("Play", this, &ParticleSystem::Play);
  fields.Handler("Stop", this, &ParticleSystem::Stop);
}

void ParticleSystem::Draw(DrawList& list) {
  if (!m_sprite) m_sprite = MakeSoftDot();
  // A particle's size is its width; the height follows the picture, so one of 64 by 32 gives {1,
  // 0.5}.
  const Vec2 shape = m_sprite->PixelSize() / m_sprite->PixelSize().x;
  // Level 0 draws the ranks below 0.5. A rank stays with its particle, so the same ones are left
  // out from frame to frame.
  const float shown =
      Lerp(0.5f, 1.0f, static_cast<float>(engine().screen().qualityLevel) / Screen::kBestQuality);
  const Mat4 toScreen = list.GetTransform();

  for (const Particle& particle : m_particles) {
    if (particle.rank >= shown) continue;
    const float progress = particle.age / particle.lifetime;
    Vec2 half = shape * particle.size * m_sizeOverLifetime.Evaluate(progress) / 2.0f;
    Vec2 up{-std::sin(particle.angle), std::cos(particle.angle)};
    const Vec2 streak = VelocityOf(particle) * m_stretch;
    if (const float length = glm::length(streak); length > 0) {
      // A streak replaces the particle's own angle and points against its motion. A speed of 4
      // with a stretch of 0.5 lengthens the quad by 2, half of it at each end.
      up = -streak / length;
      half.y += length / 2;
    }
    list.SetTransform(toScreen *
                      Mat4({up.y, -up.x, 0, 0}, Vec4(up, 0, 0), {0, 0, 1, 0}, {particle.position, 1}));
    list.AddQuad(m_sprite->Part(), {-half, half},
                 m_color.WithAlpha(m_color.a * m_alphaOverLifetime.Evaluate(progress)), kWholeTexture,
                 GetMaterial());
  }
}

void ParticleSystem::Play() {
  // After a pause this only resumes, without a new burst or a new duration.
  if (std::exchange(m_paused, false)) return;
  m_played = 0;
  m_emitting = true;
  for (int32_t i = 0; i < m_burst; ++i) Emit();
}

void ParticleSystem::Animate() {
  if (m_paused) return;
  Advance(DeltaTime());
  if (m_looping) return;
  m_played += DeltaTime();
  if (m_played >= m_duration) Stop();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  m_random = Random(engine().random().Bits());
  // Must be cleared before Play below, which would otherwise take this for a resume and send no
  // burst.
  m_paused = false;
  m_played = 0;
  m_particles.clear();
  // A negative limit would turn into a huge size here.
  m_particles.reserve(std::max(m_maxParticles, 0));
  m_emitting = m_playOnEnable;
  if (!m_playOnEnable) return;

  constexpr int kPrewarmSteps = 100;
  // Covers the longest lifetime: up to 5 seconds makes 100 steps of 0.05. Emission must be on
  // already, and the burst comes afterwards so that it starts unaged.
  for (int i = 0; m_prewarm && i < kPrewarmSteps; ++i) Advance(m_lifetime.y / kPrewarmSteps);
  Play();
}

void ParticleSystem::Advance(float seconds) {
  // Fractions carry over: a rate of 10 at 60 frames a second adds about 0.17, so one particle
  // leaves every sixth frame or so.
  if (m_emitting) m_owed += m_rate * seconds;
  // The debt is paid even when Emit finds no room, so no backlog bursts out later.
  for (; m_owed >= 1; --m_owed) Emit();

  for (Particle& particle : m_particles) {
    particle.age += seconds;
    particle.velocity += m_acceleration * seconds;
    particle.position += VelocityOf(particle) * seconds;
    particle.angle += particle.spin * seconds;
  }
  // Keeps the progress that Draw computes below 1.
  std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Emit() {
  if (std::ssize(m_particles) >= m_maxParticles) return;
  m_particles.push_back({.position = Around(m_area / 2.0f),
                         .velocity = m_velocity + Around(m_velocitySpread),
                         .age = 0,
                         .lifetime = std::max(Within(m_lifetime), 1e-3f),
                         .size = Within(m_size),
                         .angle = m_spin == Vec2(0) ? 0 : Within({0, kTurn}),
                         .spin = glm::radians(Within(m_spin)),
                         .phase = Within({0, kTurn}),
                         .rank = m_random.Value()});
}

Vec3 ParticleSystem::VelocityOf(const Particle& particle) const {
  const Vec3 steady = particle.velocity + m_velocityOverLifetime;
  // The sway is worked out from age and phase and not added to the stored velocity, so it does not
  // build up.
  if (m_wander == 0) return steady;
  const float time = particle.phase + particle.age;
  return steady + Vec3(std::sin(time * 1.3f), std::cos(time * 0.9f + particle.phase), 0) * m_wander;
}

Vec3 ParticleSystem::Around(Vec3 reach) {
  return reach * Vec3{Within({-1, 1}), Within({-1, 1}), Within({-1, 1})};
}

}  // namespace hm
