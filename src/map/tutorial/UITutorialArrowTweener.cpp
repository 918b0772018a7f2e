#include "map/tutorial/UITutorialArrowTweener.h"

#include "engine/templates/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

constexpr int BOB_COUNT = 999;

}  // namespace

void UITutorialArrowTweener::Describe(Fields& fields) {
  fields.Required("seconds", animationTimeOffset);
  fields.Required("height", animationCoordsOffset);
  fields.Required("image", image);
}

void UITutorialArrowTweener::OnCreate() {
  restHeight = GetNode().AnchoredPosition().y;
  hiddenAlpha = image->color.a;
}

void UITutorialArrowTweener::OnEnable() {
  image->color.a = hiddenAlpha;
  timer =
      tween::After(animationTimeOffset, this, &UITutorialArrowTweener::Bob).SetLoops(BOB_COUNT).InRealTime();
  fade = tween::Fade(*image, 1, animationTimeOffset);
}

void UITutorialArrowTweener::OnDisable() {
  // Tweens run on while their target is hidden; this one starts afresh when it is shown again.
  timer.Kill();
  fade.Kill();
  bob.Kill();
  GetNode().SetAnchoredPosition({GetNode().AnchoredPosition().x, restHeight});
}

void UITutorialArrowTweener::Bob() {
  // Both halves aim at fixed heights, so that a bob that is cut short does not let the arrow drift.
  const float half = animationTimeOffset / 2;
  bob.Kill();
  bob = tween::Sequence(*this)
            .Append(tween::MoveAnchoredY(GetNode(), restHeight + animationCoordsOffset, half))
            .Append(tween::MoveAnchoredY(GetNode(), restHeight, half));
}

}  // namespace velmora
