/*
 * Runs small routines that write letters into a shared trace and compares it after a counted
 * number of frames, so that both the order of the steps and their timing are checked. Single tasks
 * come first, then what is built on them: groups, a queue, a tree, a wrapper, a monitor and a
 * pool. Many expectations depend on a task taking its first step inside Start and not on the next
 * frame.
 */
#include "engine/render/particle_system.h"
#include "framework/tasks/animation_extensions.h"
#include "framework/tasks/effect_tasks.h"
#include "framework/tasks/link_list_task.h"
#include "framework/tasks/task_watchers.h"
#include "framework/tasks/task_wrapper.h"
#include "framework/tasks/tree_task.h"
#include "support/framework_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TaskTest : public FrameworkTest {
 protected:
  // Writes its letter when it begins, and the capital when it ends.
  Routine Work(char letter, int frames = 1) {
    m_trace += letter;
    while (frames-- > 0) co_await NextFrame();
    m_trace += static_cast<char>(std::toupper(letter));
  }

  static Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("broken");
  }

  // The false leaves the task unstarted, so a test can connect to its events or hand it to a tree
  // before the first letter is written. Without it Create starts the task at once.
  TaskPtr Waiting(char letter, int frames = 1) { return Task::Create(Work(letter, frames), false); }

  void Watch(Task& task) {
    task.TaskStarted.Connect(nullptr, [this] { m_trace += "(started)"; });
    task.TaskCompleted.Connect(nullptr, [this](bool killed) { m_trace += killed ? "(killed)" : "(done)"; });
  }

  // Empties the trace as it reads it, so each expectation holds just what was written since the
  // last one.
  std::string TraceAfter(int frames) {
    Frames(frames);
    return std::exchange(m_trace, "");
  }

  std::string m_trace;
};

TEST_F(TaskTest, TakesItsFirstStepInsideStartAndRunsOnWithoutItsHandle) {
  const TaskPtr instant = Waiting('a', 0);
  Watch(*instant);
  instant->Start();
  Task::Create(Work('b', 2));
  // With no frame to wait for, the routine reaches its end inside Start, so completion is reported
  // before the start is. The b comes from the second task, whose handle was dropped at once.
  EXPECT_EQ(TraceAfter(0), "aA(done)(started)b");
  EXPECT_EQ(TraceAfter(2), "B");
}

TEST_F(TaskTest, AnErrorEndsTheRoutineAndTheSubTasksRunLastFirst) {
  const TaskPtr task = Task::Create(Fail());
  // Create has already started the task, so no (started) reaches the trace.
  Watch(*task);
  task->CreateAndAddSubTask(Work('a'));
  const TaskPtr removed = task->CreateAndAddSubTask(Work('b'));
  task->CreateAndAddSubTask(Work('c'));
  task->RemoveSubTask(removed);
  const RoutineHandle done = task->UntilDone();
  // The error does not skip the sub tasks: c, added last, runs first, then a, while the removed b
  // never begins. UntilDone holds until they are through as well.
  EXPECT_EQ(TraceAfter(2), "cCa");
  EXPECT_TRUE(done.Running());
  EXPECT_EQ(TraceAfter(2), "A(done)");
  EXPECT_FALSE(done.Running());
  EXPECT_THAT(TakeErrors(), ElementsAre("broken"));
}

TEST_F(TaskTest, APauseHoldsItAndADelayedKillEndsItOrFindsItGone) {
  const TaskPtr task = Task::Create(Work('a', 2));
  Watch(*task);
  task->Pause();
  // The delay runs on while the task is paused, so the kill finds it still behind its first
  // letter. The task below ends after one frame, and its late kill adds nothing to the trace.
  task->Kill(0.5f);
  Task::Create(Work('b'))->Kill(0.5f);
  EXPECT_EQ(TraceAfter(14), "abB");
  EXPECT_TRUE(task->Running());
  EXPECT_EQ(TraceAfter(10), "(killed)");
}

TEST_F(TaskTest, ADestroyedHostStopsItAndFreesWhatItHeld) {
  Component& host = scene().Create("Host").AddComponent<Component>();
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> watch = held;
  // The pointer goes in as a parameter because a coroutine keeps its parameters in its own frame,
  // whereas a capture would die with the temporary lambda. Once moved in it has no other owner, so
  // watch expires just when that frame is freed.
  const TaskPtr task =
      StartTask(host, [](std::shared_ptr<int>) -> Routine { co_await Seconds(9); }(std::move(held)));
  host.Owner().Destroy();
  Frames();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(task->Running());
  EXPECT_FALSE(task->UntilDone().Running());
}

TEST_F(TaskTest, ParallelTasksStartTogetherEndAfterTheLastAndPassOnAKill) {
  const auto all = std::make_shared<ParallelTasks>();
  all->addTask(Work('a', 1));
  all->addTask(Work('b', 3));
  all->Start();
  // addTask is refused while the group runs, so x never begins; dynamicAddTask is the way to add
  // one then.
  all->addTask(Work('x'));
  all->dynamicAddTask(Work('c', 2));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ParallelTasks->addTask")));
  EXPECT_EQ(TraceAfter(3), "abcACB");
  EXPECT_TRUE(all->Running());
  Frames(3);
  EXPECT_FALSE(all->Running());
  EXPECT_EQ(all->taskCnt(), 0);

  // A finished group is empty and can be filled again. Killing it stops d too, so no D follows.
  all->addTask(Work('d', 5));
  all->Start();
  all->Kill();
  EXPECT_EQ(TraceAfter(10), "d");
}

TEST_F(TaskTest, SeriesTasksRunInTurnAndAPauseHoldsTheNextOneBack) {
  const auto series = std::make_shared<SeriesTasks>();
  for (const char letter : {'a', 'b', 'c'}) series->addTask(Work(letter));
  series->Start();
  Frames();
  series->Pause();
  EXPECT_EQ(TraceAfter(5), "aA");
  series->UnPause();
  EXPECT_EQ(TraceAfter(8), "bBcC");
  EXPECT_FALSE(series->Running());
}

TEST_F(TaskTest, AQueueTakesWorkBehindTheRunningNodeAndAtItsTail) {
  const auto queue = std::make_shared<LinkListTask>();
  queue->addTask(Work('b'));
  queue->addTaskToHead(Work('a'));
  queue->Start();
  // While a runs, the head is the place right behind it, so x goes ahead of the b that was already
  // waiting.
  queue->addTaskToHead(Work('x'));
  queue->addTask(Work('y'));
  EXPECT_EQ(TraceAfter(10), "aAxXbByY");
  EXPECT_TRUE(queue->isEmpty());
  EXPECT_FALSE(queue->Running());
}

TEST_F(TaskTest, ABranchStartsWithTheNextNodeAndHoldsTheTrunkOnlyWhenAsked) {
  // The branch x hangs on node a, yet begins along with b. Its 8 frames outlast b and c, which
  // shows the difference: c either runs past it or waits for X.
  for (const auto& [waits, order] : {std::pair{false, "aAxbBcCX"}, {true, "aAxbBXcC"}}) {
    const auto tree = std::make_shared<TreeTask>(nullptr, waits);
    tree->addNode(Work('a'), Waiting('x', 8));
    tree->addNode(Work('b'));
    tree->addNode(Work('c'));
    tree->Start();
    Frames(7);
    EXPECT_TRUE(tree->Running());
    // By now b and c have had time to end, so the trunk has work left only if it waits for x.
    EXPECT_EQ(tree->isTrunkRunning(), waits);
    EXPECT_EQ(TraceAfter(10), order);
    EXPECT_FALSE(tree->Running());
  }
}

TEST_F(TaskTest, AWrapperWaitsAfterEachCall) {
  const KorvAction note{nullptr, [this](const KorvArgs& param) { m_trace += param.Get<char>(0); }};
  const auto wrapper = std::make_shared<TaskWrapper>();
  wrapper->addRoutine(0, note, {'A'});
  wrapper->addRoutine(2, note, {'B'});
  wrapper->addRoutine(0.5f, note, {'C'});
  wrapper->Start();
  // A's wait of 0 lets B follow by the first frame, and B's 2 is over by the second, while C's
  // 0.5f outlasts fourteen more. The two waits are therefore not counted in one unit. The wrapper
  // runs until the last wait is over, not just until the last call.
  EXPECT_EQ(TraceAfter(1), "AB");
  EXPECT_EQ(TraceAfter(1), "C");
  Frames(14);
  EXPECT_TRUE(wrapper->Running());
  Frames(2);
  EXPECT_FALSE(wrapper->Running());
}

TEST_F(TaskTest, AMonitorAndAPoolWaitForTheirSlowestTask) {
  TaskMonitor monitor;
  TaskPool& pool = scene().Create("Pool").AddComponent<TaskPool>();
  for (const TaskPtr& task : {Task::Create(Work('a', 1)), Task::Create(Work('b', 6))}) {
    monitor.addTask(task);
    pool.addTask(task);
  }
  const RoutineHandle monitored = monitor.allTasksDone();
  const RoutineHandle pooled = pool.untilDone();
  Frames(5);
  // The first task has ended and left the count, but both waits hold on for the second.
  EXPECT_EQ(monitor.count(), 1);
  EXPECT_TRUE(monitored.Running() && pooled.Running());
  Frames(4);
  EXPECT_FALSE(monitored.Running() || pooled.Running());
}

TEST_F(TaskTest, ClipsPlayToTheirEndBackwardsFasterAndWithAnEffect) {
  Object& object = *Make(R"(<Object><ClipAnimation><Clip name="Rise">
      <Track target="." property="y" ease="linear" keys="0 0, 1 1"/></Clip></ClipAnimation>
    <Object><ParticleSystem playOnEnable="false" duration="0.5"/></Object></Object>)");
  ClipAnimation& animation = *object.GetComponent<ClipAnimation>();
  const auto height = [&] { return object.transform().LocalPosition().y; };

  // A clip that does not exist leaves nothing to wait for, not a wait that never ends.
  EXPECT_FALSE(AnimationExtensions::PlayAnimationToEnd(animation, "Missing", true).Running());
  // At double speed the one-second clip takes half a second, which falls between 14 and 17 frames.
  const RoutineHandle played = AnimationExtensions::PlaySpeedUpAnimationToEnd(animation, "Rise", true, 2);
  Frames(14);
  EXPECT_TRUE(played.Running());
  Frames(3);
  EXPECT_FALSE(played.Running());

  AnimationExtensions::Reverse(animation);
  Frames(6);
  EXPECT_NEAR(height(), 0.8, 1e-4);

  const auto effect =
      std::make_shared<ParticleTask>(nullptr, *object.GetComponentInChildren<ParticleSystem>());
  effect->Start();
  Frames(6);
  EXPECT_NEAR(height(), 0.2, 1e-4);
  effect->Pause();
  const size_t particles = effect->particleSystem()->ParticleCount();
  // Sixty frames are well past the effect's half second, so an effect that ran on through the
  // pause would have ended.
  Frames(60);
  EXPECT_EQ(effect->particleSystem()->ParticleCount(), particles);
  effect->UnPause();
  Frames(11);
  EXPECT_FALSE(effect->Running());
}

}  // namespace
}  // namespace hm
