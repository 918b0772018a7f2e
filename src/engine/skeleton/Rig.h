#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/Sprite.h"

namespace velmora {

/// A cut-out skeleton as it is drawn and keyed (docs/assets.md), turned into the node's space: y up, angles
/// counter-clockwise, the rig's origin at 0.
struct Rig : Asset {
  struct Bone {
    std::string name;
    /// Always an earlier bone; -1 for a root.
    int parent = -1;
    Vec2 pivot;
  };

  struct Slot {
    std::string name;
    int bone = 0;
    std::string attachment;
    float alpha = 1;
  };

  struct Attachment {
    /// Loaded when it is first shown, so that outfits which are not worn cost nothing. A missing one is
    /// logged.
    const SpritePtr& GetSprite() const;

    std::string spriteId;
    Vec2 topLeft;
    mutable std::optional<SpritePtr> sprite;
  };

  /// Attachments by name, for each slot.
  using Skin = std::vector<std::map<std::string, Attachment, std::less<>>>;

  struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Alpha, Attachment };
    struct Key {
      float time = 0;
      /// A single number is in x.
      Vec2 value;
      std::string attachment;
    };

    /// Eased between the two keys round that time.
    Vec2 ValueAt(float time) const;
    /// The last key at or before that time; null before the first.
    const Key* KeyAt(float time) const;

    Kind kind = Kind::Rotate;
    /// A bone's index or a slot's.
    int target = 0;
    bool isSmooth = true;
    std::vector<Key> keys;
  };

  struct Cue {
    std::string name;
    float time = 0;
  };

  struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<Cue> cues;
  };

  static constexpr std::string_view DEFAULT_SKIN = "default";

  /// Throws `std::runtime_error` for a mistake in the XML.
  static std::shared_ptr<const Rig> Parse(std::string name, std::string_view xml);
  /// The rig of that resource id, parsed once while anyone holds it. A missing or faulty one is logged and
  /// null.
  static std::shared_ptr<const Rig> Load(const std::string& id);

  const Skin* FindSkin(std::string_view skinName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  /// -1 when there is none.
  int FindSlot(std::string_view slotName) const;
  int FindBone(std::string_view boneName) const;

  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::map<std::string, Skin, std::less<>> skins;
  std::map<std::string, Animation, std::less<>> animations;
};
using RigPtr = std::shared_ptr<const Rig>;

}  // namespace velmora
