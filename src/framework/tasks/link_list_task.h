// A queue of tasks that runs them one after another, and takes more at its tail or right behind the running
// one.
#pragma once

#include "framework/tasks/composites.h"
#include "framework/tasks/forwarding_task.h"

namespace hm::inline KorvBase {

class LinkTask;
using LinkTaskPtr = std::shared_ptr<LinkTask>;

class LinkTask : public ForwardingTask {
 public:
  using ForwardingTask::ForwardingTask;

  const TaskPtr& task() const { return m_task; }
  const LinkTaskPtr& next() const { return m_nextTask; }
  void setNext(LinkTaskPtr next) { m_nextTask = std::move(next); }
  void setNext(TaskPtr task) { setNext(task ? std::make_shared<LinkTask>(std::move(task)) : nullptr); }
  void setNext(Routine routine) { setNext(std::make_shared<LinkTask>(host(), std::move(routine))); }

 private:
  LinkTaskPtr m_nextTask;
};

class LinkListTask : public CompositeTask {
 public:
  using CompositeTask::CompositeTask;

  void addTask(LinkTaskPtr node);
  void addTask(TaskPtr task);
  void addTask(Routine routine);

  void addTaskToHead(LinkTaskPtr node);
  void addTaskToHead(TaskPtr task);
  void addTaskToHead(Routine routine);

  // Drops every node behind the current one.
  void removeTail();

  const LinkTaskPtr& current() const { return m_current; }
  const LinkTaskPtr& tail() const { return m_tail; }
  bool isEmpty() const { return !m_current && !m_tail; }

 protected:
  virtual void onChildTaskComplete() {}
  virtual void onChildTaskStart() {}

 private:
  Routine DoTask() override;
  void StartCurrent();

  LinkTaskPtr m_current;
  LinkTaskPtr m_tail;
};

}  // namespace hm::inline KorvBase
