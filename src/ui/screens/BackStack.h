#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace velmora {

/// A window or popup that the back key can close.
class IClosable : public Component {
 public:
  virtual void Close() = 0;
};

/// The open windows and popups, in the order in which the back key closes them.
class BackStack {
 public:
  /// Puts the entry on top, also when it was further down.
  void Push(IClosable& entry);
  void Remove(const IClosable& entry);

  /// Asks the top entry to close; it leaves the stack by doing so. One that no longer exists is only dropped.
  void CloseTop();

 private:
  std::vector<Ref<IClosable>> entries;
};

}  // namespace velmora
