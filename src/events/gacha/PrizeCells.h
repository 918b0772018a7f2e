// Two plain ways to show an item that the gacha gives.
#pragma once

#include <array>
#include <memory>

#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Graphic;
class Image;
class Text;
struct ItemStaticData;

/// An item with its count, which comes up with a small dip in size.
class UIGatchaRewardElement : public Component {
 public:
  void Show(float timeToShow);
  void Hide(float timeToHide);
  /// Tells the item's name. It is for the owner to bind to `button`.
  void OnClick();

  void Describe(Fields& fields) override;

  std::shared_ptr<ItemStaticData> item;
  Ref<Button> button;

 private:
  std::array<Graphic*, 4> Parts() const;

  Ref<Image> rewardIcon;
  Ref<Image> background;
  Ref<Image> frame;
  Ref<Text> countText;
};

/// An item's icon beside its name.
class UIGatchaRewardPair : public Component {
 public:
  /// Without an item nothing changes.
  void Init(const std::shared_ptr<ItemStaticData>& item);

  void Describe(Fields& fields) override;

 private:
  Ref<Image> icon;
  Ref<Text> text;
};

}  // namespace velmora
