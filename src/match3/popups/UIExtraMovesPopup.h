#pragma once

#include "match3/popups/MatchPopupInfos.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Template;
class Text;
class UIMultyStateButton;

/// Offers more moves when they have run out before the goal, and shows what giving up would forfeit. Its
/// opener makes the purchase.
class UIExtraMovesPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

  /// Whether the offer was taken by watching an advert rather than for crystals.
  bool IsAdsConfirm = false;

 private:
  void OnInit() override;
  void SetUpRewardsData();
  void Buy();

  Ref<Button> closeButton;
  Ref<Button> giveUpButton;
  Ref<UIMultyStateButton> buyButton;
  Ref<Text> descriptionText;
  Ref<Text> uCanMissText;
  std::shared_ptr<const Template> rewardTemplate;
  Ref<Node> rewardsTransform;
  ExtraMovesInfo info;
};

}  // namespace velmora
