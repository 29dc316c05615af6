#include "media/tweens/tween.h"

#include "engine/scene/fields.h"

namespace hm {
namespace {

// Thirty steps of a thirtieth must arrive, however they round.
constexpr float kArrived = 1 - 1e-5f;

}  // namespace

void Tween::Describe(Fields& fields) {
  fields("isInverse", isInverse);
  fields("finishEvent", finishEvent);
}

void Tween::OnceFinished() {
  ++m_finishedRuns;
  SetEnabled(false);
  InvokeEvent(finishAction, FinishValues());
  finishEvent();
}

void Tween::Restart() {
  if (!Live()) return SetEnabled(true);
  LerpT = 0;
  TakeEnds();
  RestartRoutine(m_run, Run());
}

Routine Tween::UntilFinished(Ref<Tween> tween) {
  const int finishedBefore = tween->m_finishedRuns;
  while (tween && tween->Live() && tween->m_finishedRuns == finishedBefore) co_await NextFrame();
}

// Never finishes inside the call that starts it: callers may assign `finishAction` right afterwards.
Routine Tween::Run() {
  if (StepsAtOnce()) Step();
  do {
    co_await NextFrame();
    Step();
  } while (LerpT < 1);
  OnceFinished();
}

void Tween::Step() {
  LerpT += Progress(DeltaTime());
  if (LerpT >= kArrived) LerpT = 1;
  Apply(Clamp01(LerpT));
}

}  // namespace hm
