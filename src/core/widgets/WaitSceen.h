#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace velmora {

class Image;
class Text;

/// Shows that the game is waiting: a picture that turns in steps, or without one a text with growing dots.
/// The two are Prefabs/UI/WaitScreenSpinner and Prefabs/UI/WaitScreen.
class WaitSceen : public Component {
 public:
  static constexpr char WAIT_TEXT[] = "wait_4_response";

  void Init();
  /// Turning it off ends the animation at its next step.
  void SetAnimate(bool value) { animate = value; }

  void Describe(Fields& fields) override;

 private:
  Routine TurnImage();
  Routine GrowDots();

  Ref<Text> waitText;
  Ref<Image> preloaderImage;
  std::string dots;
  bool animate = true;
};

}  // namespace velmora
