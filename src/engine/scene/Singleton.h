#pragma once

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/base/Service.h"
#include "engine/scene/Scene.h"

namespace velmora {

/// The base of every manager: a component of which the scene holds one, from its first use to the end of the
/// run.
template <class T>
class Singleton : public Component {
 public:
  /// The one that was found before, else an active one in the scene, else a new one on a node of its own.
  static T& Instance() {
    Ref<T>& instance = Service<Cache>().instance;
    if (!instance) instance = Scene::Current().Root().GetBelow<T>();
    if (!instance) {
      const std::string name = TypeName(typeid(T));
      instance = Scene::Current().Root().AddChild(name).Add<T>();
      Console::Info("Creating singleton " + name);
    }
    return *instance;
  }

 private:
  struct Cache {
    Ref<T> instance;
  };
};

}  // namespace velmora
