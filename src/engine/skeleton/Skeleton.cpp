/*
 * Holds the changing pose of a shared, constant rig and draws it. Each frame's pose is built by
 * ResetPose and then Apply for each animation, where a later one overwrites what it keys. What a
 * slot shows has two layers: the attachment held, which stays until it is set anew, and the one
 * keyed by an animation, which hides it until the next reset. Bone transforms are worked out from
 * the pose on demand.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/draw/Painter.h"

namespace velmora {

Skeleton::Skeleton(RigPtr data)
    : rig(std::move(data)),
      defaultSkin(rig->FindSkin(Rig::DEFAULT_SKIN)),
      bones(rig->bones.size()),
      slots(rig->slots.size()),
      transforms(rig->bones.size()) {
  SetToSetupPose();
}

void Skeleton::SetSkin(std::string_view name) {
  // An unknown name gives null, which leaves just the default skin.
  skin = rig->FindSkin(name);
  skinName = skin ? name : "";
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
  const int index = rig->FindSlot(slot);
  // An empty name is accepted and clears the slot. Any other must exist in the present skins, or
  // the slot stays as it was.
  if (index < 0 || (!attachment.empty() && !FindAttachment(index, attachment))) return false;
  slots[index].held = attachment;
  return true;
}

std::string_view Skeleton::ShownAttachment(std::string_view slot) const {
  const int index = rig->FindSlot(slot);
  if (index < 0) return {};
  const std::string& name = slots[index].keyed ? *slots[index].keyed : slots[index].held;
  return FindAttachment(index, name) ? std::string_view(name) : std::string_view();
}

void Skeleton::SetToSetupPose() {
  ResetPose();
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i].held = rig->slots[i].attachment;
}

void Skeleton::ResetPose() {
  std::ranges::fill(bones, BonePose{});
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Only the keyed layer goes; `held` survives, so a change made by SetAttachment lasts through
    // the animations.
    slots[i].keyed = nullptr;
    slots[i].alpha = rig->slots[i].alpha;
  }
}

void Skeleton::Apply(const Rig::Animation& animation, float time) {
  using enum Rig::Timeline::Kind;
  for (const Rig::Timeline& timeline : animation.timelines) {
    switch (timeline.kind) {
      case Rotate: bones[timeline.target].rotation = timeline.ValueAt(time).x; break;
      case Translate: bones[timeline.target].translation = timeline.ValueAt(time); break;
      case Scale: bones[timeline.target].scale = timeline.ValueAt(time); break;
      case Alpha: slots[timeline.target].alpha = timeline.ValueAt(time).x; break;
      case Attachment:
        // Before the first key the slot keeps what it showed, unlike the other kinds, which take
        // their first value early. The pointer refers to the animation's own string, so the
        // animation must outlive its use here.
        if (const auto* key = timeline.KeyAt(time)) slots[timeline.target].keyed = &key->attachment;
        break;
    }
  }
}

const std::vector<Transform>& Skeleton::BoneTransforms() {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Rig::Bone& bone = rig->bones[i];
    Transform local = Transform::From(bone.pivot + bones[i].translation, bones[i].rotation, bones[i].scale);
    // Makes the bone turn and scale about its pivot, while points stay given in the rig's space.
    // With the pivot at 10, 0 and a quarter turn, the pivot's direction is 0, 10 and the origin
    // becomes 10, -10, which brings the pivot back to 10, 0.
    local.origin -= local.Direction(bone.pivot);
    // The parent's transform is already this pass's, as parents come earlier in the list.
    transforms[i] = bone.parent < 0 ? local : transforms[bone.parent] * local;
  }
  return transforms;
}

std::optional<Rect> Skeleton::BoundsOnBone(std::string_view bone, const Rect& atSetup) {
  const int index = rig->FindBone(bone);
  if (index < 0) return std::nullopt;
  return BoneTransforms()[index].Bounds(atSetup);
}

void Skeleton::Draw(Painter& painter) {
  // Called to refresh `transforms`, which is read below.
  BoneTransforms();
  for (int i = 0; i < std::ssize(slots); ++i) {
    const SlotPose& slot = slots[i];
    const Rig::Attachment* attachment =
        slot.alpha > 0 ? FindAttachment(i, slot.keyed ? *slot.keyed : slot.held) : nullptr;
    if (!attachment) continue;
    const SpritePtr& sprite = attachment->GetSprite();
    if (!sprite) continue;
    // With y up, the rectangle starts at the bottom left: a top left of 10, 50 and a size of 20,
    // 30 give 10, 20 to 30, 50.
    const Vec2 corner = attachment->topLeft - Vec2{0, sprite->size.y};
    painter.DrawSprite(*sprite, {corner, corner + sprite->size}, Color::White().WithAlpha(slot.alpha),
                       transforms[rig->slots[i].bone]);
  }
}

const Rig::Attachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  // The chosen skin goes first, so it needs to hold only what differs from the default one.
  for (const Rig::Skin* source : {skin, defaultSkin}) {
    if (!source) continue;
    const auto& attachments = (*source)[slot];
    if (const auto found = attachments.find(name); found != attachments.end()) return &found->second;
  }
  return nullptr;
}

}  // namespace velmora
