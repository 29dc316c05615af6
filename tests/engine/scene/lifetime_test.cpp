/*
 * Drives a scene frame by frame and checks when components are called, when their routines resume
 * and what ends them. Probes append their callbacks to a trace shared with the test body, while
 * small coroutines count steps or run a callback after a wait. Objects and routines are set up
 * first, then Frames or WaitSeconds advances the engine before the trace or counters are read. The
 * last tests cover transform conversion and curves.
 */
#include "engine/scene/fields.h"
#include "support/engine_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Trace = std::vector<std::string>;

class Probe : public Component {
 public:
  explicit Probe(Trace& trace) : m_trace(trace) {}

  void Describe(Fields& fields) override { fields.Handler("Ring", this, &Probe::Ring); }
  void Ring() { Note("ring"); }

  // The text is taken by value because the coroutine's frame must own it past the wait.
  Routine NoteAfter(Wait wait, std::string text) {
    co_await wait;
    Note(text);
  }

  std::function<void()> onUpdate;

 private:
  void Note(std::string text) { m_trace.push_back(std::move(text)); }
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void FixedUpdate() override { Note("fixed"); }
  void Update() override {
    Note("update");
    if (onUpdate) onUpdate();
  }
  void Animate() override { Note("animate"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  Trace& m_trace;
};

struct Traced {
  Trace trace;
};

// Traced comes first among the bases so that the trace is built before EngineTest and destroyed
// after it; Probes torn down with the scene still write to it.
class LifetimeTest : protected Traced, public EngineTest {
 protected:
  Probe& AddProbe() { return scene().Create("Probe").AddComponent<Probe>(trace); }
  Component& AddHost() { return scene().Create("Host").AddComponent<Component>(); }
};

// Counts once before the first wait, so a started routine already shows 1 and each resumption adds
// one.
Routine Count(int* steps, Wait wait = NextFrame()) {
  while (true) {
    ++*steps;
    co_await wait;
  }
}

Routine Run(Wait wait, std::function<void()> call) {
  co_await wait;
  call();
}

// An exception in first resurfaces at the co_await, so call runs only if first completes.
Routine Then(Routine first, std::function<void()> call) {
  co_await first;
  call();
}

TEST_F(LifetimeTest, AFrameRunsItsStepsInOrderAndDestroysAfterTheLateUpdates) {
  Probe& probe = AddProbe();
  const Ref<Probe> reference = probe;
  probe.StartRoutine(probe.NoteAfter(NextFrame(), "routine"));
  probe.StartRoutine(probe.NoteAfter(FixedStep(), "fixed routine"));
  // The Probe is destroyed before the end of the frame, so this routine does not resume.
  probe.StartRoutine(probe.NoteAfter(EndOfFrame(), "never"));
  probe.Invoke("Ring", 0);
  probe.onUpdate = [&] { probe.Owner().Destroy(); };
  // The qualifier is needed because testing::Test has a private Run that would hide the free
  // function.
  AddHost().StartRoutine(hm::Run(EndOfFrame(), [&] { trace.push_back(reference ? "alive" : "gone"); }));

  Frames();

  EXPECT_THAT(trace, ElementsAre("awake", "enable", "start", "fixed", "fixed routine", "update", "routine",
                                 "ring", "animate", "late", "disable", "destroy", "gone"));
}

TEST_F(LifetimeTest, AnInactiveObjectWakesOnlyWhenShown) {
  Object& parent = scene().Create("Parent");
  parent.SetActive(false);
  // Awake depends on the object being active, not on the component being enabled, so showing the
  // parent yields awake without enable or start.
  scene().Create("Child", &parent).AddComponent<Probe>(trace).SetEnabled(false);
  Frames();
  EXPECT_THAT(trace, ElementsAre());

  parent.SetActive(true);
  Frames();
  EXPECT_THAT(trace, ElementsAre("awake"));
}

TEST_F(LifetimeTest, DeactivationEndsRoutinesButOnlyDestructionEndsCallsAndSubscriptions) {
  Component& host = AddHost();
  int steps = 0, calls = 0, heard = 0;
  const Signal<> signal{&host, [&] { ++heard; }};
  const RoutineHandle routine = host.StartRoutine(Count(&steps));
  host.Invoke([&] { ++calls; }, 0.5f);
  host.Invoke([&] { ++calls; }, 2);

  host.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(steps, 3);

  host.Owner().SetActive(false);
  // The 0.5 second call falls due while the host is inactive and still fires; the 2 second one is
  // pending when the host is destroyed.
  WaitSeconds(1);
  signal();
  EXPECT_FALSE(routine.Running());

  host.Owner().Destroy();
  WaitSeconds(2);
  signal();
  EXPECT_EQ(std::tuple(steps, calls, heard), std::tuple(3, 1, 1));
}

TEST_F(LifetimeTest, SecondsFollowTheScaledClock) {
  int steps = 0;
  AddHost().StartRoutine(Count(&steps, Seconds(1)));
  // A frame is 1/30 second, so one second needs 30 frames, and 60 at half speed.
  Frames(29);
  EXPECT_EQ(steps, 1);
  Frames();
  EXPECT_EQ(steps, 2);
  m_clock.SetTimeScale(0.5f);
  Frames(59);
  EXPECT_EQ(steps, 2);
  Frames();
  EXPECT_EQ(steps, 3);
}

TEST_F(LifetimeTest, AwaitingAnotherRoutineCostsNoFrame) {
  Component& host = AddHost();
  const auto note = [&](std::string text) { return [this, text] { trace.push_back(text); }; };
  // The lambda captures nothing: a coroutine reads captures through the closure object, whereas
  // parameters are copied into its frame.
  const auto startAndAwait = [](Component* on, Routine inner) -> Routine {
    co_await on->StartRoutine(std::move(inner));
  };
  host.StartRoutine(Then(startAndAwait(&host, hm::Run(NextFrame(), note("inner"))), note("outer")));
  Frames();
  EXPECT_THAT(trace, ElementsAre("inner", "outer"));
}

TEST_F(LifetimeTest, ARoutineMayStopItselfOrDestroyItsHost) {
  Component& host = AddHost();
  int steps = 0;
  const auto stopThenCount = [](Component* on, int* counter) -> Routine {
    co_await NextFrame();
    on->StopAllRoutines();
    on->Owner().Destroy();
    // Stopping takes hold at the next suspension: Count still adds its first step, then is not
    // resumed.
    co_await Count(counter);
  };
  host.StartRoutine(stopThenCount(&host, &steps));
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(scene().Roots().empty());
}

TEST_F(LifetimeTest, AFailureIsLoggedAndTheFrameGoesOn) {
  bool wentOn = false;
  AddProbe().onUpdate = [] { Ref<Object>()->Destroy(); };
  AddHost().StartRoutine(
      Then(hm::Run(NextFrame(), [] { throw std::runtime_error("boom"); }), [&] { wentOn = true; }));
  Frames();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Probe: followed a reference"), "Host: boom"));
  EXPECT_FALSE(wentOn);
  EXPECT_EQ(trace.back(), "late");
}

TEST_F(LifetimeTest, LoadingASceneSparesOnlyKeptObjects) {
  m_resources["Scenes/Hall.xml"] = R"(<Object name="Hall"/>)";
  Component& kept = AddHost();
  kept.Owner().KeepAcrossScenes();
  const Ref<Object> plain = scene().Create("Plain");

  std::string arrivedIn;
  kept.StartRoutine(Then(scene().LoadAsync("Hall"), [&] { arrivedIn = scene().Name(); }));
  Frames();
  EXPECT_EQ(arrivedIn, "Hall");
  EXPECT_FALSE(plain);

  // No resource is registered for this name, so the load fails and Hall stays.
  scene().Load("Cellar");
  Frames();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cellar")));
  EXPECT_NE(scene().Find("Hall"), nullptr);
}

TEST_F(LifetimeTest, WorldAndLocalConvertUnderAFlatTurnedParent) {
  Object& parent = *Make(
      R"(<Object position="1 2 3" angle="90" scale="2 2 0"><Object name="Child" position="1 0"/></Object>)");
  Object& child = *parent.Find("Child");
  // Local (1, 0) scales to (2, 0), turns to (0, 2) and moves to (1, 4, 3).
  EXPECT_LT(glm::distance(child.transform().Position(), Vec3(1, 4, 3)), 1e-5f);

  child.transform().SetPosition({5, 2, 3});
  // The offset (4, 0) turns back to (0, -4) and halves to (0, -2); the zero z scale must give 0,
  // not a division by zero.
  EXPECT_LT(glm::distance(child.transform().LocalPosition(), Vec3(0, -2, 0)), 1e-5f);

  child.SetParent(nullptr, true);
  // Detaching with true keeps the world pose, so local x still maps to y at twice the length: (5,
  // 2 + 2, 3).
  EXPECT_LT(glm::distance(child.transform().LocalToWorld({1, 0, 0}), Vec3(5, 4, 3)), 1e-5f);
}

TEST(Curve, PassesThroughUnsortedKeysWithoutOvershoot) {
  // Of the two keys at 0.1 the one given first counts; 5 would lift the flat stretch up to 0.9.
  // Past the last key its value holds.
  const Curve curve({{1, 0}, {0.1f, 1}, {0, 0}, {0.9f, 1}, {0.1f, 5}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.05f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(7), 0);
}

}  // namespace
}  // namespace hm
