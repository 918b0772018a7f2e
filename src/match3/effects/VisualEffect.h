#pragma once

#include "core/resources/ResourceData.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace velmora {

/// The root of an effect's template: a `node` or `particles` with a `duration` has one. `VisualEffectManager`
/// makes it and takes it away again.
class VisualEffect : public Component {
 public:
  /// Moves it to a point of the world, and turns it on from its template's angle.
  void Init(int uid, Vec2 position, const VisualEffectResourceData& data, Color tint, float angle);
  /// Only particles on the root itself take the colour.
  void SetColor(Color tint);
  void RemoveEffect();

  void Describe(Fields& fields) override;

  int Uid = 0;
  VisualEffectResourceData Data;
  double StartTimestamp = 0;
  Vec2 Position;
  Color color;
};

}  // namespace velmora
