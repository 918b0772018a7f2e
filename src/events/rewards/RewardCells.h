// The small pictures of an event's prizes. Each names its prize when it is tapped.
#pragma once

#include "events/puzzle/LeagueRules.h"

namespace velmora {

class Button;
class Image;
class Text;
struct GirlStaticData;

/// An item with its own count.
class UIPuzzleEventRewardListItem : public Component {
 public:
  void Init(std::shared_ptr<ItemStaticData> item);

  void Describe(Fields& fields) override;

 protected:
  /// Without an item the cell is empty.
  void ShowItem(std::shared_ptr<ItemStaticData> item, int count);

  Ref<Image> icon;
  Ref<Text> countText;

 private:
  void OnItemClick();

  Ref<Button> tooltipButton;
  std::shared_ptr<ItemStaticData> info;
};

/// A prize on a plate that says whether it is won.
class UIPuzzleEventRewardRatingElement : public UIPuzzleEventRewardListItem {
 public:
  /// Won, with no marks. A count of 0 is left out.
  void Init(std::shared_ptr<ItemStaticData> item, int count);
  /// As the league `currentRating` sees an item that is won from `itemRatingType` up.
  void Init(std::shared_ptr<ItemStaticData> item, int count, RatingType itemRatingType,
            RatingType currentRating);

  void Describe(Fields& fields) override;

 private:
  void SetReached(bool isReached);

  Ref<Image> background;
  Ref<Node> badge;
  Ref<Text> badgeText;
  Ref<Image> checkmark;
};

/// A girl as a prize.
class UIPuzzleEventReward : public Component {
 public:
  void Init(std::shared_ptr<GirlStaticData> girl);

  void Describe(Fields& fields) override;

 private:
  void OnButtonClick();

  Ref<Image> rewardIcon;
  Ref<Button> button;
  std::shared_ptr<GirlStaticData> girlInfo;
};

}  // namespace velmora
