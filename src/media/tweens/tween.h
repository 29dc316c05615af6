// What the fade, move and scale tweens share: enabled while they run, one step a frame, and a report at the
// end. A tween belongs to the object whose property it animates.
#pragma once

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class Tween : public Component {
 public:
  void Describe(Fields& fields) override;

  // Disables the tween, calls `finishAction`, then raises `finishEvent`.
  void OnceFinished();

  bool isInverse = false;
  float LerpT = 0;
  KorvAction finishAction;
  Signal<> finishEvent;

 protected:
  void OnEnable() override { Restart(); }
  void OnDisable() override { m_run.Stop(); }

  // Starts over from the configured ends, enabling the tween if need be.
  void Restart();
  // Ends when the run under way does, or one that takes its place.
  static Routine UntilFinished(Ref<Tween> tween);

  virtual void TakeEnds() = 0;
  virtual bool StepsAtOnce() const { return true; }
  virtual float Progress(float seconds) const = 0;
  virtual void Apply(float t) = 0;
  virtual KorvArgs FinishValues() const = 0;

  // The ends of the run under way.
  template <class T>
  struct Ends {
    T start{}, end{};

    T At(float t) const { return t >= 1 ? end : start + (end - start) * t; }
  };

  template <class T>
  Ends<T> Directed(T from, T to) const {
    return isInverse ? Ends<T>{to, from} : Ends<T>{from, to};
  }

 private:
  Routine Run();
  void Step();

  RoutineHandle m_run;
  int m_finishedRuns = 0;
};

}  // namespace hm
