#include "framework/tasks/tree_task.h"

namespace hm::inline KorvBase {
namespace {

std::vector<TaskPtr> BranchesAbove(const TreeNodeTask& node) {
  std::vector<TaskPtr> branches;
  for (TreeNodePtr above = node.parent(); above; above = above->parent()) {
    if (above->nextBranches()) branches.push_back(above->nextBranches());
  }
  return branches;
}

}  // namespace

void TreeNodeTask::pauseChildren() {
  if (m_trunk) m_trunk->Pause();
  if (m_branch) m_branch->Pause();
}

void TreeNodeTask::unPauseChildren() {
  if (m_trunk) m_trunk->UnPause();
  if (m_branch) m_branch->UnPause();
}

TreeNodePtr TreeNodeTask::startNextTree() {
  if (m_branch) m_branch->Start();
  if (m_trunk) m_trunk->Start();
  return m_trunk;
}

void TreeTask::addNode(TreeNodePtr node) {
  if (!node) return;
  if (m_tipTrunk) {
    node->setParent(m_tipTrunk);
    m_tipTrunk->setNextTrunk(node);
  } else {
    m_root = m_currentTrunk = node;
  }
  m_tipTrunk = std::move(node);
}

void TreeTask::addNode(Routine routine, TaskPtr branch) {
  addNode(std::make_shared<TreeNodeTask>(host(), std::move(routine)));
  m_tipTrunk->addNextBranch(std::move(branch));
}

void TreeTask::addTree(const TreeTask& tree) {
  if (tree.isEmpty()) return;
  addNode(tree.m_currentTrunk);
  m_tipTrunk = tree.m_tipTrunk;
}

bool TreeTask::isSiblinRunning() const {
  const TreeNodePtr parent = m_currentTrunk ? m_currentTrunk->parent() : nullptr;
  return parent && parent->nextBranches() && parent->nextBranches()->Running();
}

RoutineHandle TreeTask::UntilTrunkDone() {
  return host()->StartRoutine(TrunkStillRunning(std::static_pointer_cast<TreeTask>(shared_from_this())));
}

Routine TreeTask::TrunkStillRunning(std::shared_ptr<TreeTask> tree) {
  while (tree->m_isTrunkRunning) co_await NextFrame();
}

void TreeTask::pauseAllBranches(const TreeNodeTask& node) {
  std::ranges::for_each(BranchesAbove(node), &Task::Pause);
}

bool TreeTask::unPauseAllBranches(const TreeNodeTask& node) {
  const auto branches = BranchesAbove(node);
  std::ranges::for_each(branches, &Task::UnPause);
  return std::ranges::any_of(branches, &Task::Running);
}

void TreeTask::killAllBranches(const TreeNodeTask& node) {
  for (const TaskPtr& branch : BranchesAbove(node)) branch->Kill();
}

Routine TreeTask::DoTask() {
  m_running = m_isTrunkRunning = m_currentTrunk != nullptr;
  if (!m_running) co_return;
  m_currentTrunk->Start();
  for (; m_running; co_await NextFrame()) Step();
  if (!m_wasKilled) co_return;
  m_currentTrunk->Kill();
  killAllBranches(*m_currentTrunk);
  m_isTrunkRunning = false;
}

void TreeTask::Step() {
  TreeNodeTask& node = *m_currentTrunk;
  if (m_paused) {
    node.Pause();
    return pauseAllBranches(node);
  }
  node.UnPause();
  const bool branchRuns = unPauseAllBranches(node);
  if (node.Running() || (branchRuns && m_runNextTrunkUntilAllBranchesFinished)) return;
  if (node.nextTrunk()) {
    m_currentTrunk = node.startNextTree();
  } else {
    m_running = branchRuns;
    m_isTrunkRunning = false;
  }
}

}  // namespace hm::inline KorvBase
