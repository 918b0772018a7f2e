#include "ui/widgets/UIAnimation.h"

#include "core/sound/SoundManager.h"
#include "engine/base/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"

namespace velmora {

void UIAnimation::PlayAnimation(UIAnimationType type) {
  constexpr float STEP_SECONDS = 0.15f;
  if (type != UIAnimationType::Showing) return;
  PlaySound("window_appearance");
  animationTweener.Kill();
  mainTransform->SetScale(0);
  animationTweener = tween::Sequence(*this);
  constexpr float SCALES[] = {0.8f, 1.05f, 1.f};
  for (const float scale : SCALES) animationTweener.Append(tween::Scale(*mainTransform, scale, STEP_SECONDS));
  HoldOffButtons(*mainTransform, std::size(SCALES) * STEP_SECONDS);
}

void UIPopIn::OnEnable() {
  constexpr float START_SCALE = 0.88f;
  constexpr float SECONDS = 0.2f;
  Node& node = GetNode();
  appearance.Kill();
  node.opacity = 0;
  // The scale is left alone until the first update, so that whoever fills the node measures it at rest.
  const auto grow = [&node](float scale) { node.SetScale(scale); };
  appearance = tween::Sequence(*this)
                   .Append(tween::Float(node, START_SCALE, 1, SECONDS, grow).SetEase(Ease::OutBack))
                   .Join(tween::Fade(node, 1, SECONDS / 2));
  // A tap meant for what lay here before must not land on a control that is still coming.
  HoldOffButtons(node, SECONDS);
}

void UIIdleMotion::Describe(Fields& fields) {
  fields.Optional("spin", spin);
  fields.Optional("pulse", pulse);
  fields.Optional("bob", bob);
  fields.Optional("period", period);
}

void UIIdleMotion::OnStart() {
  restScale = GetNode().Scale();
  restPosition = GetNode().AnchoredPosition();
}

void UIIdleMotion::OnFrame() {
  Node& node = GetNode();
  time = std::fmod(time + Time().delta, period);
  const float swing = std::sin(2 * PI * time / period);
  if (spin != 0) node.SetRotation(std::fmod(node.Rotation() + spin * Time().delta, 360.f));
  if (pulse != 0) node.SetScale(restScale * (1 + pulse * swing));
  if (bob != Vec2{}) node.SetAnchoredPosition(restPosition + bob * swing);
}

}  // namespace velmora
