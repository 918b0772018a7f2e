#pragma once

#include <utility>

namespace velmora {

/// Runs a function as it goes out of scope, also when an exception leaves the scope.
///
///     isBusy = true;
///     const ScopeExit done([this] { isBusy = false; });
template <class Function>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Function function) : function(std::move(function)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { function(); }

 private:
  Function function;
};

}  // namespace velmora
