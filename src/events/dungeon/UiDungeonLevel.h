#pragma once

#include <memory>

#include "engine/base/Callback.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;
struct DungeonEventLevel;

/// A level's card in the popup of its zone: its picture, its prize, and a button that says what can be done.
class UiDungeonLevel : public Component {
 public:
  using LevelCallback = Callback<std::shared_ptr<DungeonEventLevel>>;

  /// `onChosen` is not called for a completed level.
  void Init(std::shared_ptr<DungeonEventLevel> levelInfo, LevelCallback onChosen);

  void Describe(Fields& fields) override;

 private:
  void ShowState();
  void ShowButton(const char* textKey, const SpritePtr& sprite);
  void ShowPrize();
  void OnClick();

  Ref<Image> photo;
  Ref<Node> bluredPhoto;
  Ref<Node> lockImage;
  Ref<Text> numberText;
  Ref<Button> button;
  Ref<Image> buttonImage;
  Ref<Text> buttonText;
  Ref<Button> chestRewardButton;
  Ref<Image> chestReward;
  Ref<Button> girlRewardButton;
  Ref<Image> girlReward;
  SpritePtr buttonActiveSprite;
  SpritePtr buttonLockedSprite;
  SpritePtr buttonCompletedSprite;

  std::shared_ptr<DungeonEventLevel> info;
  LevelCallback callback;
};

}  // namespace velmora
