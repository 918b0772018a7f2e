#include "engine/scene/Scheduler.h"

#include <optional>

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"

namespace velmora {

/// A started routine, with the routines that it is waiting for stacked on top of it.
struct RoutineTask {
  const Component* host = nullptr;
  std::vector<Routine> stack;
  std::optional<Wait> wait;
  double dueTime = 0;
  long waitingSinceFrame = 0;
  bool isStopped = false;

  ~RoutineTask() {
    // A nested routine may refer to its caller's locals, so it goes first.
    while (!stack.empty()) stack.pop_back();
  }

  void Push(Routine routine) {
    routine.handle.promise().task = this;
    stack.push_back(std::move(routine));
  }

  void Begin(Wait next) {
    if (next.kind == Wait::Kind::Until && next.condition()) return;
    waitingSinceFrame = Time().frame;
    dueTime = (next.kind == Wait::Kind::RealSeconds ? Time().realNow : Time().now) + next.seconds;
    wait = std::move(next);
  }

  /// Runs up to the next wait.
  void Resume() {
    wait.reset();
    while (!isStopped && !wait) {
      const auto top = stack.back().handle;
      top.resume();
      if (top.done()) stack.pop_back();
      if (stack.empty()) isStopped = true;
    }
  }

  bool IsDue() {
    // Frame times are sums of floats, so a wait of a whole number of frames needs some slack.
    constexpr double SLACK = 1e-5;
    if (isStopped || !wait || waitingSinceFrame == Time().frame) return false;
    switch (wait->kind) {
      case Wait::Kind::NextFrame: return true;
      case Wait::Kind::EndOfFrame: return false;
      case Wait::Kind::Seconds: return Time().now + SLACK >= dueTime;
      case Wait::Kind::RealSeconds: return Time().realNow + SLACK >= dueTime;
      case Wait::Kind::Until: return ConditionHolds();
    }
    return false;
  }

  bool ConditionHolds() {
    try {
      return wait->condition();
    } catch (...) {
      Fail();
      return false;
    }
  }

  void Fail() {
    isStopped = true;
    ReportException();
  }
};

void Routine::promise_type::unhandled_exception() { task->Fail(); }

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
  task->Begin(std::move(wait));
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine nested) {
  task->Push(std::move(nested));
  return {};
}

bool RoutineHandle::IsRunning() const {
  const auto running = task.lock();
  return running && !running->isStopped;
}

void RoutineHandle::Stop() const {
  if (const auto running = task.lock()) running->isStopped = true;
}

RoutineHandle Scheduler::Start(Component& host, Routine routine) {
  const auto task = std::make_shared<RoutineTask>();
  task->host = &host;
  task->Push(std::move(routine));
  tasks.push_back(task);
  task->Resume();
  return RoutineHandle(task);
}

void Scheduler::StopAllOf(const Component& host) {
  for (const auto& task : tasks) {
    if (task->host == &host) task->isStopped = true;
  }
}

// Both loops go by index, since a step may start more routines.
void Scheduler::ResumeDue() {
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i]->IsDue()) tasks[i]->Resume();
  }
}

void Scheduler::ResumeAtEndOfFrame() {
  for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
    RoutineTask& task = *tasks[i];
    if (!task.isStopped && task.wait && task.wait->kind == Wait::Kind::EndOfFrame) task.Resume();
  }
  Sweep();
}

void Scheduler::Sweep() {
  // The destructors of a stopped routine's locals may start routines, so they run once the list is whole
  // again.
  std::vector<std::shared_ptr<RoutineTask>> ended;
  std::erase_if(tasks, [&](const auto& task) {
    if (task->isStopped) ended.push_back(task);
    return task->isStopped;
  });
}

}  // namespace velmora
