#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace velmora {

struct RoutineTask;

/// What a routine waits for. Whatever converts to one can be awaited: a tween and a request do.
struct Wait {
  enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
/// The end of this frame, after layout.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// Game time; at least one frame.
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
/// Tests the condition now and then once a frame; it does not wait when the condition already holds.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Until, 0, std::move(condition)}; }

/// A function that can wait: `co_await Seconds(1)`, or `co_await` another routine. It does nothing until it
/// is awaited or handed to `Component::StartRoutine`.
///
/// A routine takes its arguments by value and is never a capturing lambda: both would dangle after the first
/// wait.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(Wait wait);
    std::suspend_always await_transform(Routine nested);

    RoutineTask* task = nullptr;
  };

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(handle, other.handle);
    return *this;
  }
  ~Routine() {
    if (handle) handle.destroy();
  }

 private:
  friend struct RoutineTask;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}

  std::coroutine_handle<promise_type> handle;
};

/// A started routine. Letting go of the handle does not stop it. Awaiting it waits for the routine's end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}

  bool IsRunning() const;
  /// The routine finishes the step that it is in, if any, and is never resumed.
  void Stop() const;

  operator Wait() const {
    return Until([routine = *this] { return !routine.IsRunning(); });
  }

 private:
  std::weak_ptr<RoutineTask> task;
};

}  // namespace velmora
