#pragma once

#include "core/data/GirlRecords.h"
#include "engine/base/Callback.h"
#include "engine/templates/Template.h"

namespace velmora {

class Image;
class Text;
class UIMultyStateButton;

/// One bonus of a gift: so much more cash from talks or from dates.
class UIGifModifierElement : public Component {
 public:
  void Init(const GiftModifierData& info);

  void Describe(Fields& fields) override;

 private:
  Ref<Text> percentBonusText;
  Ref<Image> currencyBonusIcon;
  Ref<Text> bonusTypeText;
};

/// A gift with its bonuses and its price. It only reports the wish to buy.
class UIGiftElement : public Component {
 public:
  using BuyCallback = Callback<const std::shared_ptr<GiftStaticData>&>;

  void Init(std::shared_ptr<GiftStaticData> gift, BuyCallback onBuy);
  void Refresh();

  void Describe(Fields& fields) override;

 private:
  void SetModifiers();
  void OnBuyButtonClick();

  Ref<Image> icon;
  Ref<Text> title;
  Ref<Node> buyCurrencyIcon;
  Ref<Node> buyCostValue;
  Ref<Node> buyButtonOwnedText;
  Ref<Node> ownedMark;
  Ref<Node> modifiersTransform;
  TemplatePtr modifierTemplate;
  Ref<UIMultyStateButton> buyButton;

  std::shared_ptr<GiftStaticData> info;
  BuyCallback callback;
};

}  // namespace velmora
