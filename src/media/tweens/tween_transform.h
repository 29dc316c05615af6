// The tweens that move and scale their object. Both start disabled; enabling one starts it.
#pragma once

#include "engine/scene/transform.h"
#include "media/tweens/tween.h"

namespace hm {

// Reports (false, "bgmove").
class TweenMove : public Tween {
 public:
  void Describe(Fields& fields) override;

  // Starts a move that lasts 1 / `speed` seconds, in place of any that is running.
  void DoMove(float speed);

  Vec3 objectPosition() const { return transform().Position(); }
  void setObjectPosition(Vec3 position) { transform().SetPosition(position); }
  Vec3 localPosition() const { return transform().LocalPosition(); }
  void setLocalPosition(Vec3 position) { transform().SetLocalPosition(position); }

  Vec3 fromPosition{0};
  Vec3 toPosition{0};
  float objSpeed = 0.5f;  // Progress per second.
  bool isLocalPosition = false;

 private:
  void Awake() override { SetEnabled(false); }
  void TakeEnds() override { m_ends = Directed(fromPosition, toPosition); }
  float Progress(float seconds) const override { return objSpeed * seconds; }
  void Apply(float t) override;
  KorvArgs FinishValues() const override { return {false, "bgmove"}; }

  Ends<Vec3> m_ends;
};

// Begins on the next frame, and reports (false, "bgscale").
class TweenScale : public Tween {
 public:
  void Describe(Fields& fields) override;

  Vec2 objectScale() const { return Vec2(transform().LocalScale()); }
  void setObjectScale(Vec2 scale) { transform().SetLocalScale(Vec3(scale, 0)); }

  Vec2 fromScale{1};
  Vec2 toScale{1};
  float scaleSpeed = 1;  // Progress per second.

 private:
  void Awake() override { SetEnabled(false); }
  void TakeEnds() override { m_ends = Directed(fromScale, toScale); }
  bool StepsAtOnce() const override { return false; }
  float Progress(float seconds) const override { return scaleSpeed * seconds; }
  void Apply(float t) override { setObjectScale(m_ends.At(t)); }
  KorvArgs FinishValues() const override { return {false, "bgscale"}; }

  Ends<Vec2> m_ends;
};

}  // namespace hm
