#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Makes an audio player that is not the sound manager's, such as one in a template, start out by the sound
/// setting.
class AudioSourceWrapper : public Component {
 private:
  void OnCreate() override;
};

}  // namespace velmora
