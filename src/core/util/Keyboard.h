#pragma once

#include "engine/scene/Screen.h"

namespace velmora {

namespace Keyboard {

/// How much of the screen's height is covered, as by an on-screen keyboard.
inline float GetKeyboardSize() { return Screen::Size().y - Screen::SafeArea().Height(); }

}  // namespace Keyboard

}  // namespace velmora
