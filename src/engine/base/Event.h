#pragma once

#include <array>
#include <cstring>
#include <vector>

#include "engine/base/Callback.h"

namespace velmora {

/// Identifies one handler of one event.
enum class Subscription : unsigned { None };

/// Calls its handlers in the order they were added. A handler ends with its owner, so nobody has to
/// unsubscribe on destruction. Raising works over a copy: handlers may add and remove handlers, or destroy
/// the event.
template <class... Args>
class Event {
 public:
  Subscription Add(Callback<Args...> callback) { return Append(std::move(callback), {}); }

  template <class Owner, class Function>
  Subscription Add(Owner* owner, Function function) {
    const Identity identity = IdentityOf(function);
    return Append({owner, std::move(function)}, identity);
  }

  /// Adds a handler in place of all that this owner has added before.
  template <class Owner, class Function>
  Subscription Replace(Owner* owner, Function function) {
    Remove(owner);
    return Add(owner, std::move(function));
  }

  void Remove(Subscription id) {
    std::erase_if(handlers, [&](const Handler& handler) { return handler.id == id; });
  }
  /// Removes every handler of this owner.
  void Remove(const Object* owner) {
    std::erase_if(handlers, [&](const Handler& handler) { return handler.callback.IsOwnedBy(owner); });
  }
  /// Removes this method of this owner.
  template <class Method>
    requires std::is_member_function_pointer_v<Method>
  void Remove(const Object* owner, Method method) {
    std::erase_if(handlers, [&](const Handler& handler) {
      return handler.callback.IsOwnedBy(owner) && handler.identity == IdentityOf(method);
    });
  }
  void Clear() { handlers.clear(); }

  bool HasHandlers() const {
    for (const Handler& handler : handlers) {
      if (handler.callback) return true;
    }
    return false;
  }

  void Raise(Args... args) const {
    if (handlers.empty()) return;
    for (const Handler& handler : std::vector(handlers)) handler.callback(args...);
  }

 private:
  /// The bytes of a pointer to a method; zero for any other function.
  using Identity = std::array<char, sizeof(void (Object::*)())>;

  struct Handler {
    Callback<Args...> callback;
    Identity identity;
    Subscription id;
  };

  template <class Function>
  static Identity IdentityOf(const Function& function) {
    Identity identity{};
    if constexpr (std::is_member_function_pointer_v<Function>)
      std::memcpy(identity.data(), &function, sizeof function);
    return identity;
  }

  Subscription Append(Callback<Args...> callback, const Identity& identity) {
    std::erase_if(handlers, [](const Handler& handler) { return !handler.callback; });
    handlers.push_back({std::move(callback), identity, Subscription{++lastId}});
    return Subscription{lastId};
  }

  std::vector<Handler> handlers;
  unsigned lastId = 0;
};

}  // namespace velmora
