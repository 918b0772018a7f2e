#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Image;

/// The beam between two gems of a chain, on the root of a link effect. It animates itself, so it fades away
/// even when its gem is gone first.
class LinkElement : public Component {
 public:
  void Appear();
  /// Fades it and then has its effect removed. A second call changes nothing.
  void Disappear();

  void Describe(Fields& fields) override;

 private:
  void FadeAway();

  Ref<Image> image;
  Tween pulses;
  bool isDisappearing = false;
};

}  // namespace velmora
