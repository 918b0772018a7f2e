#include "engine/skeleton/SkeletonView.h"

#include <stdexcept>

#include "engine/base/Time.h"
#include "engine/templates/Fields.h"

namespace velmora {

void SkeletonView::Describe(Fields& fields) {
  fields.Optional("color", color);
  fields.Required("rig", rigId);
  fields.Optional("skin", initialSkin);
  fields.Optional("animation", initialAnimation);
  fields.Optional("loop", loop);
}

void SkeletonView::Build(RigPtr rig) {
  if (!rig) return;
  skeleton.emplace(rig).SetSkin(initialSkin);
  state.emplace(std::move(rig));
  if (!initialAnimation.empty()) state->SetAnimation(0, initialAnimation, loop);
}

bool SkeletonView::IsBuilt() {
  // Built on first use, so that a figure can be dressed before it is first shown.
  if (!rigId.empty()) Build(Rig::Load(std::exchange(rigId, {})));
  return skeleton.has_value();
}

Skeleton& SkeletonView::GetSkeleton() {
  if (!IsBuilt()) throw std::runtime_error(GetNode().Path() + " has no rig");
  return *skeleton;
}

AnimationState& SkeletonView::State() {
  GetSkeleton();
  return *state;
}

void SkeletonView::Restart(std::string_view skin) {
  State().ClearTracks();
  skeleton->SetSkin(skin);
  skeleton->SetToSetupPose();
}

std::optional<Rect> SkeletonView::BoundsOnBone(std::string_view bone, const Rect& atSetup) {
  if (!IsBuilt()) return std::nullopt;
  state->Apply(*skeleton);
  return skeleton->BoundsOnBone(bone, atSetup);
}

// A rig that failed to load has been reported once already; the figure is simply not there.
void SkeletonView::OnFrame() {
  if (IsBuilt()) state->Update(Time().delta);
}

void SkeletonView::Draw(Painter& painter) {
  if (!IsBuilt()) return;
  state->Apply(*skeleton);
  skeleton->Draw(painter);
}

}  // namespace velmora
