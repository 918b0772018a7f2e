#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/Ref.h"

namespace velmora {

/// Logs the exception that is being handled as a console error.
void ReportException() noexcept;

/// Runs `work`. An exception ends it and is logged, and the caller goes on.
template <class Work>
void Guarded(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
    ReportException();
  }
}

/// A function to call later, tied to the object whose state it uses. Calling it does nothing when it is empty
/// or that owner is gone; an exception ends the call and is logged.
///
///     {this, &Shop::Refresh}      {this, [this, id](int count) { ... }}      [] { ... }
///
/// The function may take all of the arguments or none. One that captures anything has to name an owner; a
/// null owner (say, `{ref.Get(), &Shop::Refresh}` after the shop is gone) gives an empty callback. Copies
/// share one function, so a mutable lambda keeps its state from call to call.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Owner, class Function>
  Callback(Owner* owner, Function function) : owner(owner) {
    if (!owner) return;
    if constexpr (std::is_member_function_pointer_v<Function>) {
      if constexpr (std::is_invocable_v<Function, Owner*, Args...>) {
        Store([owner, function](Args... args) { (owner->*function)(std::forward<Args>(args)...); });
      } else {
        Store([owner, function](Args...) { (owner->*function)(); });
      }
    } else {
      Assign(std::move(function));
    }
  }

  template <class Function>
    requires std::is_empty_v<Function>
  Callback(Function function) {
    Assign(std::move(function));
  }

  /// For a function that holds only values, or whose references are certain to outlive it.
  template <class Function>
  static Callback Unowned(Function function) {
    Callback callback;
    callback.Assign(std::move(function));
    return callback;
  }

  /// Whether a call would do anything.
  explicit operator bool() const { return call && !owner.HasEnded(); }
  bool IsOwnedBy(const Object* object) const { return owner.IsOf(object); }

  void operator()(Args... args) const noexcept {
    if (!*this) return;
    try {
      // Holding the function lets it replace or destroy the callback that holds it.
      const auto running = call;
      (*running)(std::forward<Args>(args)...);
    } catch (...) {
      ReportException();
    }
  }

 private:
  template <class Function>
  void Assign(Function function) {
    if constexpr (std::is_invocable_v<Function&, Args...>) {
      Store(std::move(function));
    } else {
      Store([function = std::move(function)](Args...) mutable { function(); });
    }
  }

  template <class Function>
  void Store(Function function) {
    std::function<void(Args...)> stored = std::move(function);
    if (stored) call = std::make_shared<std::function<void(Args...)>>(std::move(stored));
  }

  Lifetime owner;
  std::shared_ptr<std::function<void(Args...)>> call;
};

}  // namespace velmora
