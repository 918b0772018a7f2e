#pragma once

#include "engine/scene/Singleton.h"

namespace velmora {

class Image;
class Text;

/// Shows lines on the screen, for debugging on a device. Instantiate Prefabs/UI/DebugConsole to have one.
class UILogger : public Singleton<UILogger> {
 public:
  /// Empties the text.
  void Init();
  void DebugLog(const std::string& line);

  void Describe(Fields& fields) override;

 private:
  Ref<Text> debugText;
};

/// The padlock of a debug console; it only holds its picture.
class TestConsole : public Component {
 public:
  void Describe(Fields& fields) override;

  Ref<Image> lock;
};

/// A spinner. It turns its node clockwise by a fixed step each frame.
class Loading : public Component {
 private:
  void OnFrame() override;
};

}  // namespace velmora
