/*
 * Maps gem types and colours to the ids of their skins, sounds, icons and link effects, through
 * two switches that build a fresh record on each call. SkinName joins the two: the type gives the
 * base, and for a super gem the colour adds a suffix. The ids are string literals, so a pointer
 * taken from a returned record stays valid. A type or colour without a case gets the record's
 * defaults.
 */
#include "match3/board/GemLooks.h"

#include "match3/board/GemKinds.h"

namespace velmora {
namespace {

// A colour that sets only some fields keeps these defaults for the rest, and one without a case
// gets the white link.
struct ColorLook {
  const char* iconSuffix = "";
  const char* bombSuffix = "";
  const char* linkEffect = "link_gem_white";
};

ColorLook LookOf(GemColor color) {
  switch (color) {
    case GemColor::Red: return {"_red", "_red", "link_gem_red"};
    case GemColor::Green: return {"_green", "_green", "link_gem_green"};
    case GemColor::Blue: return {"_blue", "_blue", "link_gem_blue"};
    // Purple goes by orange in its skins, link effect and text key but not in its icon suffix, so
    // the ids cannot be derived from the enum's names.
    case GemColor::Purple: return {"_purple", "_orange", "link_gem_orange"};
    case GemColor::Hearth: return {.linkEffect = "link_gem_heart"};
    default: return {};
  }
}

}  // namespace

GemLook LookOf(GemType type) {
  switch (type) {
    case GemType::Red: return {"Red", "element_click", "", {1, 0, 0}};
    case GemType::Green: return {"Green", "element_click", "", {0, 1, 0}};
    case GemType::Blue: return {"Blue", "element_click", "", {0, 0, 1}};
    case GemType::Purple: return {"Orange", "element_click", "", {1, 0, 1}};
    case GemType::Heart: return {"Hearth", "element_click", "", {1, 0, 0}};
    case GemType::AdditionalTurn: return {"Plus", "", "plus_element"};
    case GemType::RemoveTurn: return {"Minus", "", "minus_element"};
    case GemType::RemoveColumn: return {"Bomb_line", "special_click", "crystal_destroy8"};
    case GemType::RemoveCross: return {"Bomb_cross", "special_click", "vertical_bomb"};
    case GemType::RemoveBlock: return {"Bomb_circle", "special_click", "bomb"};
    case GemType::PowerUp250Points: return {"Candy", "", "power_up_gone"};
    case GemType::PowerUp500Points: return {"Rose", "", "power_up_gone"};
    case GemType::PowerUp750Points: return {"Glass", "", "power_up_gone"};
    case GemType::PowerUpRainbowGem: return {"Lollipop", "special_click", "power_up_gone"};
    case GemType::AdsPowerUp: return {"Ticket", "", "power_up_gone"};
    default: return {};
  }
}

std::string SkinName(GemType type, GemColor color) {
  // RemoveCross in Purple gives Bomb_cross_orange, while Red gives Red whatever the colour.
  return std::string(LookOf(type).Skin) + (IsSuperGem(type) ? LookOf(color).bombSuffix : "");
}

const char* IconSuffix(GemColor color) { return LookOf(color).iconSuffix; }

const char* LinkEffectId(GemColor color) { return LookOf(color).linkEffect; }

std::string ColourNameKey(GemType type) {
  switch (type) {
    case GemType::Red: return "colour_red";
    case GemType::Green: return "colour_green";
    case GemType::Blue: return "colour_blue";
    case GemType::Purple: return "colour_orange";
    default: return "";
  }
}

}  // namespace velmora
