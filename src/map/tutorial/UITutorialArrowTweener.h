#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Image;

/// Fades an arrow in and lets it bob. An arrow in a highlight does so each time that is shown, and rests
/// while it is hidden.
class UITutorialArrowTweener : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Bob();

  /// The seconds of one bob, and of the fade-in.
  float animationTimeOffset = 0;
  /// The height of a bob.
  float animationCoordsOffset = 0;
  Ref<Image> image;

  float restHeight = 0;
  float hiddenAlpha = 0;
  Tween timer;
  Tween fade;
  Tween bob;
};

}  // namespace velmora
