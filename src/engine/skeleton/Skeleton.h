#pragma once

#include "engine/skeleton/Rig.h"

namespace velmora {

class Painter;

/// One use of a rig: the skin it wears, what its slots hold, and its present pose.
class Skeleton {
 public:
  explicit Skeleton(RigPtr rig);

  const Rig& Data() const { return *rig; }

  bool HasSkin(std::string_view name) const { return rig->FindSkin(name) != nullptr; }
  /// An empty or unknown name leaves only the default skin.
  void SetSkin(std::string_view name);
  const std::string& SkinName() const { return skinName; }

  /// Puts an attachment in a slot until the next `SetToSetupPose`; an animation that keys the slot shows its
  /// own meanwhile. False, and no change, when there is no such slot or attachment.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  /// The name of the attachment that a slot shows now; empty for none.
  std::string_view ShownAttachment(std::string_view slot) const;
  void SetToSetupPose();

  /// Takes back what animations have applied.
  void ResetPose();
  /// Overrides what this animation keys with its values at that time.
  void Apply(const Rig::Animation& animation, float time);

  /// From the setup pose to the present one, for each bone.
  const std::vector<Transform>& BoneTransforms();
  /// Where the present pose of a bone takes a box that lies so at the setup pose, as the upright box round
  /// it, in the rig's space; none without such a bone.
  std::optional<Rect> BoundsOnBone(std::string_view bone, const Rect& atSetup);
  void Draw(Painter& painter);

 private:
  struct BonePose {
    float rotation = 0;
    Vec2 translation;
    Vec2 scale{1, 1};
  };
  struct SlotPose {
    std::string held;
    const std::string* keyed = nullptr;
    float alpha = 1;
  };

  const Rig::Attachment* FindAttachment(int slot, std::string_view name) const;

  RigPtr rig;
  std::string skinName;
  const Rig::Skin* skin = nullptr;
  const Rig::Skin* defaultSkin = nullptr;
  std::vector<BonePose> bones;
  std::vector<SlotPose> slots;
  std::vector<Transform> transforms;
};

}  // namespace velmora
