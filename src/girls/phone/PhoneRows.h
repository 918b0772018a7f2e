// The rows of the phone's three lists. Each can be given other contents by another `Init`.
#pragma once

#include "core/data/GirlRecords.h"
#include "core/data/ZoneData.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;

/// A thumbnail of the gallery, with its star.
class UIPhotoElement : public Component {
 public:
  /// Takes the photo and whether it is locked.
  using ClickCallback = Callback<std::shared_ptr<PhotoStaticData>, bool>;
  /// Takes the photo's id and whether it is a favourite now.
  using StarCallback = Callback<int, bool>;

  void Init(std::shared_ptr<PhotoStaticData> shown, ClickCallback onClick, bool locked, StarCallback onStar);
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStarClick();
  void ShowStar();

  Ref<Image> photo;
  Ref<Image> starIcon;
  Ref<Node> playIcon;
  Ref<Button> button;
  Ref<Button> starButton;
  SpritePtr favoriteStar;
  SpritePtr notFavoriteStar;
  Ref<Node> lockedShadow;
  Ref<Node> blur;

  std::shared_ptr<PhotoStaticData> info;
  ClickCallback callback;
  StarCallback starButtonCallback;
  bool isLocked = false;
};

/// A message with its sender. One that came with a photo can be tapped.
class UIMessageElement : public Component {
 public:
  /// Takes the message's photo, which may be null, and whether the message is locked.
  using ClickCallback = UIPhotoElement::ClickCallback;

  void Init(const MessageStaticData& message, ClickCallback onClick, bool locked);
  void Describe(Fields& fields) override;

 private:
  /// The right margin of a text that is shown whole.
  static constexpr float RIGHT_TEXT_OFFSET = -40;

  void OnCreate() override;
  void ShowSender(int girlId);
  void ShowText(const MessageStaticData& message);

  Ref<Image> girlIcon;
  Ref<Text> girlName;
  Ref<Text> messageText;
  Ref<Button> nextButton;
  Ref<Node> nextButtonImage;
  Ref<Node> photoIndicatorImage;

  /// The template's right margin, which is that of a preview.
  float previewOffset = 0;
  std::shared_ptr<PhotoStaticData> photo;
  ClickCallback callback;
  bool isLocked = false;
};

/// A girl and where she is, or how to meet her.
class UIGirlElement : public Component {
 public:
  using ClickCallback = Callback<std::shared_ptr<GirlStaticData>, std::shared_ptr<ZoneData>>;

  void Init(std::shared_ptr<GirlStaticData> shown, std::shared_ptr<ZoneData> herZone, ClickCallback onClick);
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  Ref<Image> girlIcon;
  Ref<Image> zoneBackground;
  Ref<Text> girlName;
  Ref<Text> zoneTitle;
  Ref<Button> nextButton;
  Ref<Node> girlStatus;
  Ref<Text> girlOpenConditions;
  Ref<Node> nextButtonImage;

  std::shared_ptr<GirlStaticData> girl;
  std::shared_ptr<ZoneData> zone;
  ClickCallback callback;
};

}  // namespace velmora
