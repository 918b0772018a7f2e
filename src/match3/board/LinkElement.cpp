/*
 * Animates a chain's beam with tweens: Appear pulses it twice, and Disappear waits briefly, fades
 * it and has its effect removed.
 */
#include "match3/board/LinkElement.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"
#include "match3/effects/VisualEffectManager.h"

namespace velmora {
namespace {

constexpr float SWOLLEN_SCALE = 1.3f;
constexpr float SWELL_TIME = 0.125f;
constexpr float STEP_TIME = 0.085f;
constexpr float DISAPPEAR_DELAY = 0.04f;
constexpr float FADING_ALPHA = 0.7f;
constexpr float LAST_SCALE = 0.7f;

}  // namespace

void LinkElement::Describe(Fields& fields) { fields.Required("image", image); }

void LinkElement::Appear() {
  Node& beam = image->GetNode();
  pulses = tween::Sequence(*this);
  for (int pulse = 0; pulse < 2; ++pulse)
    pulses.Append(tween::Scale(beam, SWOLLEN_SCALE, SWELL_TIME)).Append(tween::Scale(beam, 1, STEP_TIME));
}

void LinkElement::Disappear() {
  // The exchange reads and sets the flag in one go, so the fade is scheduled only once.
  if (!std::exchange(isDisappearing, true)) tween::After(DISAPPEAR_DELAY, this, &LinkElement::FadeAway);
}

void LinkElement::FadeAway() {
  // The pulses last 0.42 s, and if they were still running they would scale the same beam as the
  // fade.
  pulses.Kill();
  Node& beam = image->GetNode();
  tween::Sequence(*this)
      .Append(tween::Scale(beam, SWOLLEN_SCALE, STEP_TIME))
      .Join(tween::Fade(*image, FADING_ALPHA, STEP_TIME))
      .Append(tween::Scale(beam, LAST_SCALE, STEP_TIME))
      .Join(tween::Fade(*image, 0, STEP_TIME))
      .OnComplete(this, [this] {
        // This comes 0.21 s after the first call of Disappear, and needs a VisualEffect on this
        // same node.
        VisualEffectManager::Instance().RemoveEffectByUid(GetNode().Get<VisualEffect>()->Uid);
      });
}

}  // namespace velmora
