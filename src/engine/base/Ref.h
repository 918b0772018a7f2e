#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace velmora {

/// Something that can be pointed at by a `Ref` and can own callbacks, tweens and subscriptions.
/// Like the rest of the scene it belongs to one thread.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

 private:
  friend class Lifetime;
  friend class Node;

  /// Turns every `Ref` to this object false ahead of its destructor.
  void Expire();

  struct Life {
    int holders = 1;
    bool isAlive = true;
  };
  Life* life = new Life;
};

/// Tells whether an object still lives, without knowing its type.
class Lifetime {
 public:
  Lifetime() = default;
  explicit Lifetime(const Object* object) : life(object ? object->life : nullptr) { Hold(); }
  Lifetime(const Lifetime& other) : life(other.life) { Hold(); }
  Lifetime(Lifetime&& other) noexcept : life(std::exchange(other.life, nullptr)) {}
  Lifetime& operator=(Lifetime other) noexcept {
    std::swap(life, other.life);
    return *this;
  }
  ~Lifetime() {
    if (life && --life->holders == 0) delete life;
  }

  bool IsAlive() const { return life && life->isAlive; }
  /// True when there was an object and it is gone.
  bool HasEnded() const { return life && !life->isAlive; }
  bool IsOf(const Object* object) const { return object && life == object->life; }

 private:
  void Hold() {
    if (life) ++life->holders;
  }
  Object::Life* life = nullptr;
};

[[noreturn]] void ThrowDeadRef();

/// A weak handle. It tests false when it is empty or its object has been destroyed; using it then throws.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <std::derived_from<T> U>
  Ref(U* object) : object(object), lifetime(object) {}
  template <std::derived_from<T> U>
  Ref(U& object) : Ref(&object) {}
  template <std::derived_from<T> U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The object, or null.
  T* Get() const { return lifetime.IsAlive() ? object : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!lifetime.IsAlive()) ThrowDeadRef();
    return *object;
  }
  explicit operator bool() const { return lifetime.IsAlive(); }

  /// The same object as a derived type; empty when it is not one.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object = nullptr;
  Lifetime lifetime;
};

}  // namespace velmora
