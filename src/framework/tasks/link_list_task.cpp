#include "framework/tasks/link_list_task.h"

#include "framework/services/d.h"

namespace hm::inline KorvBase {

void LinkListTask::addTask(LinkTaskPtr node) {
  if (!node) return;
  if (m_tail) {
    m_tail->setNext(node);
  } else {
    m_current = node;
  }
  m_tail = std::move(node);
}

void LinkListTask::addTask(TaskPtr task) {
  if (task) addTask(std::make_shared<LinkTask>(std::move(task)));
}

void LinkListTask::addTask(Routine routine) {
  if (!routine.Done()) addTask(MakeChild(std::move(routine)));
}

void LinkListTask::addTaskToHead(LinkTaskPtr node) {
  if (!node) return;
  if (!m_current) return addTask(std::move(node));
  // While the queue runs, the current node has had its turn, even if it has just ended.
  if (m_running || m_current->Running()) {
    node->setNext(m_current->next());
    m_current->setNext(node);
    if (m_tail == m_current) m_tail = node;
  } else {
    node->setNext(m_current);
    m_current = node;
  }
}

void LinkListTask::addTaskToHead(TaskPtr task) {
  if (!task) return;
  const auto text = [](const LinkTaskPtr& node) { return node ? "KorvBase.LinkTask" : ""; };
  D::Error(fmt::format("current is {} tail is {} current running {}", text(m_current), text(m_tail),
                       m_current && m_current->Running() ? "True" : "False"));
  addTaskToHead(std::make_shared<LinkTask>(std::move(task)));
}

void LinkListTask::addTaskToHead(Routine routine) {
  if (!routine.Done()) addTaskToHead(std::make_shared<LinkTask>(host(), std::move(routine)));
}

void LinkListTask::removeTail() {
  if (m_current) m_current->setNext(LinkTaskPtr());
  m_tail = m_current;
}

void LinkListTask::StartCurrent() {
  if (!m_current) {
    m_running = false;
    m_tail = nullptr;
    return;
  }
  StartChild(m_current);
  onChildTaskStart();
}

Routine LinkListTask::DoTask() {
  StartCurrent();
  for (bool wasPaused = false; m_running; co_await NextFrame()) {
    if (m_current->Running()) {
      Steer(*m_current, std::exchange(wasPaused, m_paused));
      continue;
    }
    onChildTaskComplete();
    if (m_paused) continue;
    const LinkTaskPtr ended = std::exchange(m_current, m_current->next());
    ended->setNext(LinkTaskPtr());
    wasPaused = false;
    StartCurrent();
    if (!m_current) co_return;
  }
  if (m_current && m_current->Running()) {
    m_current->Kill();
    m_current = m_tail = nullptr;
  }
}

}  // namespace hm::inline KorvBase
