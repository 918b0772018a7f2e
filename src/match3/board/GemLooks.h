// The skins, sounds and effects of each gem type and colour.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "wire/Enums.h"

namespace velmora {

/// An empty id is no sound.
struct GemLook {
  const char* Skin = "";
  const char* TouchSound = "";
  const char* DestroySound = "";
  Color BurstColor;
};

GemLook LookOf(GemType type);
/// A super gem's skin carries its colour; no other does.
std::string SkinName(GemType type, GemColor color);
/// What follows the record's icon id for a gem that is given a colour.
const char* IconSuffix(GemColor color);
const char* LinkEffectId(GemColor color);
/// The text key of the colour that a colour gem shows, in a form that goes with the word "colour"; empty for
/// the other gems.
std::string ColourNameKey(GemType type);

}  // namespace velmora
