/*
 * Maps a gem's colour to the one it is drawn in, with black for a value that has no case.
 */
#include "core/data/BoardRecords.h"

namespace velmora {

Color Gem::GetColor() const {
  // `Color` here is the gem's field, which hides the type; before `::` only the type can be meant.
  switch (Color) {
    case GemColor::Red: return Color::Hex(0xFB0707);
    case GemColor::Green: return Color::Hex(0x129F49);
    case GemColor::Blue: return Color::Hex(0x004AD1);
    case GemColor::Purple: return Color::Hex(0xED6217);
    case GemColor::Hearth: return Color::Hex(0xED2891);
    default: return Color::Hex(0x000000);
  }
}

}  // namespace velmora
