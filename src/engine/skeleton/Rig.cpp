/*
 * Loads rigs by id and answers lookups in them by name and by time. Load shares a parsed rig
 * through a table of weak pointers, so the table itself keeps no rig in memory. The rest works on
 * the finished rig, which is constant but for the sprites that attachments fetch when first asked.
 */
#include "engine/skeleton/Rig.h"

#include "engine/base/Console.h"
#include "engine/base/Service.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

struct ParsedRigs {
  std::map<std::string, std::weak_ptr<const Rig>> byId;
};

template <class Map>
const typename Map::mapped_type* FindValue(const Map& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

template <class Named>
int FindIndex(const std::vector<Named>& list, std::string_view name) {
  const auto found = std::ranges::find(list, name, &Named::name);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

RigPtr Rig::Load(const std::string& id) {
  std::weak_ptr<const Rig>& parsed = Service<ParsedRigs>().byId[id];
  // A new id and a rig that everyone has released both give null here, and both are parsed afresh.
  if (RigPtr rig = parsed.lock()) return rig;
  try {
    const auto source = Resources::Find<RigAsset>(id);
    if (!source) throw std::runtime_error("there is no such rig");
    RigPtr rig = Parse(id, source->text);
    parsed = rig;
    return rig;
  } catch (const std::runtime_error& error) {
    Console::Error("Cannot load the rig " + id + ": " + error.what());
    return nullptr;
  }
}

const Rig::Skin* Rig::FindSkin(std::string_view skinName) const { return FindValue(skins, skinName); }

const Rig::Animation* Rig::FindAnimation(std::string_view animationName) const {
  return FindValue(animations, animationName);
}

int Rig::FindSlot(std::string_view slotName) const { return FindIndex(slots, slotName); }

int Rig::FindBone(std::string_view boneName) const { return FindIndex(bones, boneName); }

const SpritePtr& Rig::Attachment::GetSprite() const {
  // A failed search is stored too, as a null sprite, so it is neither repeated nor logged at each
  // draw.
  if (!sprite) {
    sprite = Resources::Find<Sprite>(spriteId);
    if (!*sprite) Console::Error("A rig names the missing sprite " + spriteId);
  }
  return *sprite;
}

const Rig::Timeline::Key* Rig::Timeline::KeyAt(float time) const {
  // Finds the first key after the time and steps back one. With keys at 0, 1 and 1, a time of 1
  // gives the last of them.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  return next == keys.begin() ? nullptr : &next[-1];
}

Vec2 Rig::Timeline::ValueAt(float time) const {
  // Before the first key its value holds, so there must be at least one key; the parser refuses a
  // timeline without.
  const Key* key = KeyAt(time);
  if (!key) return keys.front().value;
  if (key == &keys.back()) return key->value;
  const Key& next = key[1];
  // The next key is strictly later than the time, even where keys share one, so this never divides
  // by zero.
  const float share = (time - key->time) / (next.time - key->time);
  return Lerp(key->value, next.value, isSmooth ? Eased(Ease::InOutSine, share) : share);
}

}  // namespace velmora
