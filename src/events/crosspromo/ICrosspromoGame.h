#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

/// A mini-game that advertises another game. It lies on the root of the promotion's own template.
class ICrosspromoGame : public Component {
 public:
  /// Calls back once, when the game is won.
  virtual void Run(Callback<> onComplete) = 0;
};

}  // namespace velmora
