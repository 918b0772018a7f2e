/*
 * Places effects on board nodes and works out their rotation.
 */
#include "match3/board/BoardEffects.h"

#include "engine/scene/Screen.h"
#include "match3/effects/VisualEffectManager.h"

namespace velmora {

Ref<VisualEffect> SpawnOnBoard(const std::string& key, const Node& at, Color color, float angle) {
  const Ref<VisualEffect> effect =
      VisualEffectManager::Instance().SpawnFX(key, at.WorldPosition(), angle, color);
  if (effect) effect->GetNode().SetScale(at.ToWorld().xAxis.Length() / Screen::WORLD_PER_CANVAS_UNIT);
  return effect;
}

float AngleBetween(const Node& from, const Node& to) {
  constexpr float UPRIGHT = 90;
  // An upright effect already points at 90 degrees, so a direction of 90 gives 0, and one of 0
  // gives -90.
  return (to.WorldPosition() - from.WorldPosition()).Angle() - UPRIGHT;
}

}  // namespace velmora
