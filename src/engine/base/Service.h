#pragma once

#include <cstddef>
#include <memory>

namespace velmora {

namespace detail {
std::size_t NextServiceIndex();
void* FindService(std::size_t index);
void StoreService(std::size_t index, std::shared_ptr<void> service);

template <class T>
std::size_t ServiceIndex() {
  static const std::size_t index = NextServiceIndex();
  return index;
}
}  // namespace detail

/// Makes `service` the running engine's one T, in place of any earlier one.
template <class T>
T& Provide(std::shared_ptr<T> service) {
  T& provided = *service;
  detail::StoreService(detail::ServiceIndex<T>(), std::move(service));
  return provided;
}

/// The running engine's one T, or null when there is none yet.
template <class T>
T* FindService() {
  return static_cast<T*>(detail::FindService(detail::ServiceIndex<T>()));
}

/// The running engine's one T, made on first use. This is where "static" state lives, so that none of it
/// outlives the engine. Services end after the scene, the newest first.
template <class T>
T& Service() {
  T* service = FindService<T>();
  return service ? *service : Provide(std::shared_ptr<T>(new T()));
}

}  // namespace velmora
