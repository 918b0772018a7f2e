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

  /// The box round what a slot of the rig shows at this moment, in the node's space; none without a rig.
  std::optional<Rect> SlotBounds(std::string_view slot);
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
