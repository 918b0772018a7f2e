#pragma once

#include "engine/draw/Graphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace velmora {

/// An animated rig, with its origin on the node's pivot. It stands still while it is inactive.
///
///     <skeleton rig="gem" skin="Red" animation="idle" loop="true"/>
class SkeletonView : public Graphic {
 public:
  SkeletonView() = default;
  explicit SkeletonView(RigPtr rig) { Build(std::move(rig)); }

  /// Both throw when the view has no rig.
  Skeleton& GetSkeleton();
  AnimationState& State();

  /// Where a box that lies so at the setup pose is at this moment, carried by a bone, in the node's space;
  /// none without a rig or such a bone.
  std::optional<Rect> BoundsOnBone(std::string_view bone, const Rect& atSetup);
  /// Back to the setup pose in that skin, with nothing playing.
  void Restart(std::string_view skin);

  void Describe(Fields& fields) override;
  void Draw(Painter& painter) override;

 private:
  void OnFrame() override;
  void Build(RigPtr rig);
  /// Loads the rig that the template named, once. False when there is none.
  bool IsBuilt();

  std::optional<Skeleton> skeleton;
  std::optional<AnimationState> state;

  // What the template asks for, until it is built.
  std::string rigId;
  std::string initialSkin;
  std::string initialAnimation;
  bool loop = true;
};

}  // namespace velmora
