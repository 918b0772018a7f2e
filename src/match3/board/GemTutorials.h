#pragma once

#include <optional>

#include "map/tutorial/TutorialTypes.h"
#include "wire/Enums.h"

namespace velmora {

/// Just above the tutorial's shade.
inline constexpr int TUTORIAL_HIGHLIGHT_ORDER = 401;

/// The tutorial that explains a gem when the first of its type appears.
constexpr std::optional<TutorialType> AppearTutorialOf(GemType type) {
  switch (type) {
    case GemType::AdditionalTurn: return TutorialType::Match3AppearPlusTurnGem;
    case GemType::RemoveTurn: return TutorialType::Match3AppearMinusTurnGem;
    case GemType::RemoveColumn: return TutorialType::Match3AppearLineSuperGem;
    case GemType::RemoveCross: return TutorialType::Match3AppearCrossSuperGem;
    case GemType::RemoveBlock: return TutorialType::Match3AppearBlockSuperGem;
    default: return std::nullopt;
  }
}

}  // namespace velmora
