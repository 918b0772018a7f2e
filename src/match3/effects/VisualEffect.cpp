/*
 * Sets up one spawned effect on its node and destroys that node on request. It does not watch its
 * own time: Init only records the start and the duration, and the manager compares them with the
 * clock.
 */
#include "match3/effects/VisualEffect.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/templates/Fields.h"

namespace velmora {

void VisualEffect::Describe(Fields& fields) { fields.Optional("duration", Data.Duration); }

void VisualEffect::Init(int uid, Vec2 position, const VisualEffectResourceData& data, Color tint,
                        float angle) {
  Uid = uid;
  // Replaces the whole record, including a duration that Describe has put there.
  Data = data;
  StartTimestamp = Time().now;
  Position = position;
  GetNode().SetWorldPosition(position);
  GetNode().SetRotation(GetNode().Rotation() + angle);
  SetColor(tint);
}

void VisualEffect::SetColor(Color tint) {
  color = tint;
  if (auto* particles = GetNode().Get<ParticleSystem>()) particles->color = tint;
}

void VisualEffect::RemoveEffect() { GetNode().Destroy(); }

}  // namespace velmora
