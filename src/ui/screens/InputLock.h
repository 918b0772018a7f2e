#pragma once

#include "ui/screens/UIManager.h"

namespace velmora {

/// Switches the input blocker on and remembers having done so. Its holder can therefore release it whenever
/// it is hidden or destroyed, without lifting a blocker that somebody else has put up.
class InputLock {
 public:
  void Engage() {
    locked = UIManager::Instance();
    locked->LockUI(true);
  }
  void Release() {
    if (const Ref<UIManager> manager = std::exchange(locked, {})) manager->LockUI(false);
  }

 private:
  Ref<UIManager> locked;
};

}  // namespace velmora
