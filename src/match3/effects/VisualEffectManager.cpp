/*
 * Spawns effects under its own node and keeps them until they are removed. Removal takes two
 * steps: requests and run-out effects are only queued, and OnFrame destroys the queue at its next
 * run. Init has to be called for this, since OnFrame does nothing before it.
 */
#include "match3/effects/VisualEffectManager.h"

#include "core/resources/ResourceManager.h"
#include "engine/base/Time.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"

namespace velmora {

void VisualEffectManager::Init() {
  if (std::exchange(isInited, true)) return;
  GetNode().SetScale(Screen::WORLD_PER_CANVAS_UNIT);
  GetNode().ignoresPointer = true;
}

Ref<VisualEffect> VisualEffectManager::SpawnFX(const std::string& key, Vec2 position, float angle,
                                               Color color) {
  const auto* data = ResourceManager::Instance().GetBaseResource<VisualEffectResourceData>(key, true);
  if (!data) {
    Console::Error(Format("Can't find effect with id {0}", key));
    return {};
  }
  return SpawnFX(*data, position, color, angle);
}

Ref<VisualEffect> VisualEffectManager::SpawnFX(const VisualEffectResourceData& data, Vec2 position,
                                               Color color, float angle) {
  const auto file = data.GetResource<TemplateAsset>();
  const Ref<VisualEffect> effect = file ? Instantiate<VisualEffect>(LoadTemplate(*file), GetNode()) : nullptr;
  if (!effect) {
    Console::Error(Format("Resource for effect {0} is null", data.Id));
    return {};
  }
  effects.push_back(effect);
  effect->Init(GetNewEffectUid(), position, data, color, angle);
  return effect;
}

template <class Predicate>
void VisualEffectManager::RemoveWhere(Predicate matches) {
  // Leaves `effects` unchanged while walking it. An effect may be queued twice, by a request and
  // by its time.
  for (const Ref<VisualEffect>& effect : effects) {
    if (matches(*effect)) effectsToRemove.push_back(effect);
  }
}

void VisualEffectManager::RemoveEffectByUid(int uid) {
  RemoveWhere([&](const VisualEffect& effect) { return effect.Uid == uid; });
}

void VisualEffectManager::RemoveEffectByResId(const std::string& resourceId) {
  RemoveWhere([&](const VisualEffect& effect) { return effect.Data.Id == resourceId; });
}

void VisualEffectManager::RemoveAllEffects() {
  RemoveWhere([](const VisualEffect&) { return true; });
}

void VisualEffectManager::OnFrame() {
  if (!isInited) return;
  // The queue is emptied before the walk, so a removal asked for during it goes into the next
  // frame's queue.
  for (const Ref<VisualEffect>& effect : std::exchange(effectsToRemove, {})) {
    // Only the first entry for an effect finds it in the list, so a second one does not destroy it
    // again.
    if (std::erase(effects, effect) > 0) effect->RemoveEffect();
  }
  // Runs after the queue is cleared: an effect started at 10 with a duration of 2 is queued in the
  // first frame at or after 12, and destroyed in the one after.
  RemoveWhere(
      [](const VisualEffect& effect) { return Time().now >= effect.StartTimestamp + effect.Data.Duration; });
}

}  // namespace velmora
