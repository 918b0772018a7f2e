#pragma once

#include <string>
#include <vector>

#include "engine/scene/Singleton.h"
#include "match3/effects/VisualEffect.h"

namespace velmora {

/// Puts short-lived effects on the screen by their resource ids, and takes them away when they are asked for
/// or their time is up. It owns them all; a caller may hold one but never destroys it.
///
/// An effect is a template in a folder named `Effects`, in canvas units, whose root has a
/// `duration` and an `order`. Positions are in the world.
class VisualEffectManager : public Singleton<VisualEffectManager> {
 public:
  /// Once a run; later calls do nothing.
  void Init();

  /// An effect that cannot be found or loaded is a console error, and empty.
  Ref<VisualEffect> SpawnFX(const std::string& key, Color color) { return SpawnFX(key, {}, 0, color); }
  Ref<VisualEffect> SpawnFX(const std::string& key, Vec2 position, Color color) {
    return SpawnFX(key, position, 0, color);
  }
  Ref<VisualEffect> SpawnFX(const std::string& key, Vec2 position, float angle, Color color);
  Ref<VisualEffect> SpawnFX(const VisualEffectResourceData& data, Vec2 position, Color color, float angle);

  // These take effect in the next frame.
  void RemoveEffectByUid(int uid);
  void RemoveEffectByResId(const std::string& resourceId);
  void RemoveAllEffects();

  int GetNewEffectUid() { return currentEffectIndex++; }

 private:
  void OnFrame() override;
  template <class Predicate>
  void RemoveWhere(Predicate matches);

  /// In the order in which they were spawned.
  std::vector<Ref<VisualEffect>> effects;
  std::vector<Ref<VisualEffect>> effectsToRemove;
  int currentEffectIndex = 0;
  bool isInited = false;
};

}  // namespace velmora
