// The popups that present the prizes of events. None of them claims anything: their opener does.
#pragma once

#include "events/puzzle/LeagueRules.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class LocalizedText;
class Template;
class Text;

/// An opened chest and what it held. It takes a `std::shared_ptr<ProfileRewardData>`; both its buttons
/// confirm.
class UIPuzzleEventRewardPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowChest(RewardReason reason);
  void SetupRewards(const std::vector<ProfileRewardItemData>& items);

  Ref<Button> closeButton;
  Ref<Button> takeItButton;
  Ref<Node> rewardsTransform;
  std::shared_ptr<const Template> rewardPrefab;
  Ref<Image> chestImage;
  Ref<Text> chestText;
  Ref<LocalizedText> title;
  Ref<Node> awesomeText;
};

/// A girl who was won in an event. It takes a `std::shared_ptr<ProfileRewardData>`.
class UIPuzzleEventNewGirlPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowGirl(int girlId);

  Ref<Button> closeButton;
  Ref<Button> shadowButton;
  Ref<Button> iLoveItButton;
  Ref<Node> girlPlaceObject;
  Ref<Text> newGirlText;
  Ref<LocalizedText> title;
};

/// What the Gold, Silver and Bronze leagues win.
class UIPuzzleEventRewardListPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  /// The part of the list that is one league's.
  struct Shelf {
    void Describe(Fields& fields);

    RatingType league{};
    Ref<Node> container;
    Ref<Text> rankText;
  };

  void OnInit() override;
  void SetupRewards(const Shelf& shelf);

  Ref<Button> closeButton;
  Ref<Button> shadowButton;
  std::shared_ptr<const Template> rewardPrefab;
  std::vector<Shelf> shelves;
};

}  // namespace velmora
