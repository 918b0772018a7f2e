#pragma once

#include "engine/scene/Screen.h"

namespace velmora {

namespace Keyboard {

/// How much of the screen is covered from below, as an on-screen keyboard covers it.
inline float GetKeyboardSize() { return Screen::SafeArea().min.y; }

}  // namespace Keyboard

}  // namespace velmora
