#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class IObservable;

class IObserver : public Component {
 public:
  virtual void Update(IObservable& changed) = 0;
};

class IObservable : public Component {
 public:
  /// Both say whether the set of observers changed.
  virtual bool AddObserver(IObserver& observer) = 0;
  virtual bool RemoveObserver(IObserver& observer) = 0;
  virtual void NotifyObservers() = 0;
};

}  // namespace velmora
