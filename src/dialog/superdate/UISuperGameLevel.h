#pragma once

#include "core/data/GirlRecords.h"
#include "engine/base/Callback.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;

using SuperDateLevel = std::shared_ptr<SuperDateStaticData>;

/// The picture that stands for one of a girl's super dates.
SpritePtr SuperDateImage(const GirlStaticData& girl, const SuperDateStaticData& level);

/// A tile of the ladder of super dates: done, ready to play, next to unlock, or locked.
class UISuperGameLevel : public Component {
 public:
  static constexpr char TEMPLATE[] = "Prefabs/UI/Dialog/SuperGameLevel";

  void Init(const GirlStaticData& girl, SuperDateLevel level, Callback<SuperDateLevel> onChosen);
  void OnButtonClick() { callback(data); }

  void Describe(Fields& fields) override;

 private:
  Ref<Image> photo;
  Ref<Button> button;
  Ref<Text> buttonText;
  Ref<Node> bluredPhoto;
  /// Covers a photo that a running borrow-girl event gives away.
  Ref<Node> borrowGirlEventBlur;
  Ref<Image> lockImage;
  SpritePtr lockedSprite, unlockedSprite;

  SuperDateLevel data;
  Callback<SuperDateLevel> callback;
};

/// A simpler tile: the reward photo and a button.
class UISuperGameLevelNew : public Component {
 public:
  static constexpr char TEMPLATE[] = "Prefabs/UI/Dialog/SuperGameLevelNew";

  void Init(SuperDateLevel level, Callback<SuperDateLevel> onChosen);
  void OnButtonClick() { callback(data); }

  void Describe(Fields& fields) override;

 private:
  Ref<Image> photo;
  Ref<Button> button;
  Ref<Text> buttonText;

  SuperDateLevel data;
  Callback<SuperDateLevel> callback;
};

}  // namespace velmora
