#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace velmora {

class Image;
class Text;

/// A bar with a text on it ("Prefabs/UI/ProgressBar").
class UIProgressBar : public Component {
 public:
  float Progress() const { return progress; }
  /// From 0 to 1.
  void SetProgress(float value);
  void SetText(std::string value);

  void Describe(Fields& fields) override;

 private:
  Ref<Image> progressImage;
  Ref<Text> progressText;
  /// An optional pattern over the filled part.
  Ref<Node> noiseImage;
  float progress = 0;
};

}  // namespace velmora
