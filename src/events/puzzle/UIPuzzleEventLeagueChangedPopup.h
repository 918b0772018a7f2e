#pragma once

#include "events/puzzle/LeagueRules.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;
class UIEarnMojoOptions;
class UILeagueCard;

/// The argument of the popup below.
struct LeagueChangedData {
  /// The league that was announced last; `None` when there was none.
  RatingType from{};
  RatingType to{};
};

/// Announces the player's new league. It opens on the one next to it, from which the marker jumps over.
class UIPuzzleEventLeagueChangedPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  Routine ShowChange(RatingType shownFrom, RatingType to);
  void SwitchTab(RatingType league);
  void UpdateYouLabel(RatingType ratingType, RatingType ratingFrom);
  void UpdateArrow(bool isUpArrow, RatingType ratingType);

  Ref<Button> closeButton;
  Ref<Image> bannerImage;
  Ref<Text> bannerTitle;
  Ref<Text> bannerSubtitle;
  Ref<UILeagueCard> leagueCard;
  Ref<Node> arrowUp;
  Ref<Node> arrowDown;
  Ref<UIEarnMojoOptions> earnOptions;
};

}  // namespace velmora
