#pragma once

#include <memory>

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;
class Image;
struct GatchaRewardInfo;

/// One prize on a card, with a badge for its kind and a mark when the player has it. A tap tells what it is.
class UIGatchaRewardItem : public Component {
 public:
  void Init(std::shared_ptr<GatchaRewardInfo> prize, bool isGained);
  void Show(float timeToShow) { FadeTo(1, timeToShow); }
  void Hide(float timeToHide) { FadeTo(0, timeToHide); }

  void Describe(Fields& fields) override;

 private:
  void ShowPicture();
  void FadeTo(float opacity, float seconds);
  void OnClick();

  Ref<Image> icon;
  Ref<Image> frame;
  Ref<Image> outfitIcon;
  Ref<Image> animationIcon;
  /// Takes the place of `icon` for a photo.
  Ref<Image> photoIcon;
  Ref<Image> gainedIcon;
  Ref<Button> button;
  SpritePtr gainedFrameSprite;
  SpritePtr notGainedFrameSprite;

  std::shared_ptr<GatchaRewardInfo> info;
  Tween fade;
};

}  // namespace velmora
