// A main line of tasks, the trunk, with side work: a node's branch starts when the node ends, together with
// the next node.
#pragma once

#include "framework/tasks/composites.h"
#include "framework/tasks/forwarding_task.h"

namespace hm::inline KorvBase {

class TreeNodeTask;
using TreeNodePtr = std::shared_ptr<TreeNodeTask>;

// A node owns what follows it, and its parent only when it made that itself.
class TreeNodeTask : public ForwardingTask {
 public:
  using ForwardingTask::ForwardingTask;

  TreeNodePtr parent() const { return m_parent.lock(); }
  void setParent(const TreeNodePtr& node) { m_parent = node; }
  void setParent(TaskPtr task) { m_parent = m_madeParent = std::make_shared<TreeNodeTask>(std::move(task)); }
  void setParent(Routine routine) { setParent(Wrap(std::move(routine))); }

  const TreeNodePtr& nextTrunk() const { return m_trunk; }
  void setNextTrunk(TreeNodePtr node) { m_trunk = std::move(node); }
  void setNextTrunk(TaskPtr task) { m_trunk = std::make_shared<TreeNodeTask>(std::move(task)); }
  void setNextTrunk(Routine routine) { setNextTrunk(Wrap(std::move(routine))); }

  const TaskPtr& nextBranches() const { return m_branch; }
  void addNextBranch(TaskPtr task) { m_branch = std::move(task); }
  void addNextBranch(Routine routine) { m_branch = Wrap(std::move(routine)); }

  const TaskPtr& trunk() const { return m_task; }
  void setTrunk(TaskPtr task) { m_task = std::move(task); }

  void pauseChildren();
  void unPauseChildren();

  // Starts the branch and the next node, and answers that node.
  TreeNodePtr startNextTree();

 private:
  TaskPtr Wrap(Routine routine) const { return Create(host(), std::move(routine), false); }

  std::weak_ptr<TreeNodeTask> m_parent;
  TreeNodePtr m_madeParent;
  TreeNodePtr m_trunk;
  TaskPtr m_branch;
};

class TreeTask : public CompositeTask {
 public:
  // With `waitForBranches`, the trunk moves on only when the branch that started with its node has ended too.
  TreeTask(Component* host, bool waitForBranches)
      : CompositeTask(host), m_runNextTrunkUntilAllBranchesFinished(waitForBranches) {}

  void addNode(TreeNodePtr node);
  void addNode(Routine routine, TaskPtr branch = nullptr);
  void addTree(const TreeTask& tree);

  const TreeNodePtr& currentTrunk() const { return m_currentTrunk; }
  const TreeNodePtr& tipTrunk() const { return m_tipTrunk; }
  bool isTrunkRunning() const { return m_isTrunkRunning; }
  bool isEmpty() const { return !m_currentTrunk && !m_tipTrunk; }
  bool isSiblinRunning() const;
  RoutineHandle UntilTrunkDone();

  // On the branches of the node's ancestors. Unpausing answers whether any of them runs.
  static void pauseAllBranches(const TreeNodeTask& node);
  static bool unPauseAllBranches(const TreeNodeTask& node);
  static void killAllBranches(const TreeNodeTask& node);

 private:
  static Routine TrunkStillRunning(std::shared_ptr<TreeTask> tree);
  Routine DoTask() override;
  void Step();

  TreeNodePtr m_root;  // Keeps the nodes that have ended, whose branches may still run.
  TreeNodePtr m_currentTrunk;
  TreeNodePtr m_tipTrunk;
  bool m_isTrunkRunning = false;
  bool m_runNextTrunkUntilAllBranchesFinished;
};

}  // namespace hm::inline KorvBase
