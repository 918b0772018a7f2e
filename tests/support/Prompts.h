#pragma once

#include "engine/testing/Driver.h"

namespace velmora {

/// Does what the tutorial or a dialog waits for: taps where the hand points, taps a line away, or gives the
/// first answer. False when neither waits for anything.
bool FollowPrompt(Driver& driver);

}  // namespace velmora
