#pragma once

#include "engine/base/Event.h"
#include "events/puzzle/LeagueRules.h"

namespace velmora {

class Button;
class Image;
class Template;
class Text;
class UIPuzzleEventRewardRatingElement;

/// The four tabs of the leagues over a panel with the places and prizes of one of them, and the marker of the
/// player's own. The league table and the announcement of a new league both carry it.
class UILeagueCard : public Component {
 public:
  /// Puts a league on view. False when it is there already.
  bool SwitchTab(RatingType league);
  /// The place above a league's tab, or none.
  Ref<Node> AnchorOf(RatingType league) const;
  /// Moves the marker to the league's anchor, if it has one.
  void UpdateYouLabel(RatingType league);
  Node& YouLabel() const { return *youLabel; }

  void Describe(Fields& fields) override;

  /// A tab has been tapped. The card does nothing about it by itself.
  Event<MenuButtonType> OnInsetClick;

 private:
  struct YouLabelData {
    void Describe(Fields& fields);

    Ref<Node> transform;
    RatingType ratingType{};
  };

  void OnCreate() override;
  void ApplyRatingStyles(const LeagueBand& band);
  void MakeRewards(RatingType league);
  void OpenRewardList();

  std::vector<Ref<UIMenuButton>> insets;
  Ref<Image> backgroundImage;
  Ref<Button> infoButton;
  Ref<Image> infoButtonImage;
  Ref<Text> leaderboardTitleText;
  Ref<Text> rankText;
  Ref<Text> noRewardsText;
  Ref<Node> rewardsParent;
  std::shared_ptr<const Template> rewardPrefab;
  Ref<Node> youLabel;
  std::vector<YouLabelData> youLabelData;

  RatingType currentRatingType = RatingType::None;
  std::vector<Ref<UIPuzzleEventRewardRatingElement>> rewardsElements;
};

/// The tabs' part in a template. It adds nothing to their `UIMenuButton`.
class UIPuzzleEventRatingPopupInset : public Component {};

}  // namespace velmora
