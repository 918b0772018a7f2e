#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Turns the figure on its node into a black silhouette, and back.
class GirlLocker : public Component {
 public:
  /// The figure's locker, which is added when it has none.
  static GirlLocker& Of(Node& figure);

  void Lock(bool isLocked);
};

}  // namespace velmora
