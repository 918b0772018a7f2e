#pragma once

#include "engine/tween/Tween.h"
#include "events/puzzle/LeagueRules.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class ScrollView;
class Template;
class Text;
class UILeaderBoardElement;
class UILeagueCard;

/// Where the pinned copy of the player's row is. `None` while the row itself is in view.
enum class EternityPlayerPlateStatus { None = 0, Top = 1, Bottom = 2 };

/// Opens the league table.
void ShowPuzzleEventRatingPopup();
/// The same because the player has asked for it, which is reported.
void OpenLeagueTable();

/// The puzzle event's league table. Its tabs both lead to a league and follow the scrolling, and a copy of
/// the player's row is pinned to the edge behind which the row itself lies.
class UIPuzzleEventRatingPopup : public UIBasePopup {
 public:
  /// Puts a league on view without scrolling.
  void ChangeInset(RatingType league);

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnFrame() override;
  Routine PollProfile();
  void RulesButtonClicked();

  void Refresh();
  void RefreshRows(const ProfilePuzzleEventData& event, const Ranking& ranking);

  void OnInsetButtonClick(MenuButtonType tab);
  void ScrollValueChanged(Vec2);
  void CheckByEternityPlayerPlate();
  void CheckTabs();
  void SnapToPlayer();
  /// Scrolls until the place is the first that can be read.
  void SnapToCenter(int place);
  /// The row that shows this place, or none.
  Ref<UILeaderBoardElement> RowAt(int place) const;
  float ScrolledDistance() const;

  Ref<Button> closeButton;
  Ref<Button> rulesButton;
  Ref<UILeagueCard> leagueCard;
  Ref<ScrollView> scrollRect;
  Ref<Node> leaderboardParent;
  std::shared_ptr<const Template> leaderboardElementPrefab;
  Ref<UILeaderBoardElement> eternityPlayerPlate;
  Vec2 eternityPlayerPlateTopPosition;
  Vec2 eternityPlayerPlateBottomPosition;
  Ref<Text> collectMoreText;

  std::vector<Ref<UILeaderBoardElement>> leaderboardElements;
  /// The place of the player's row. Among equal scores it may be lower than the profile's.
  int playerPlace = -1;
  EternityPlayerPlateStatus eternityPlayerPlateStatus = EternityPlayerPlateStatus::None;
  Tween snapToCenterTweener;
  /// Where the last snap was bound. Its arrival there is no reason to choose another tab.
  std::optional<float> snapTarget;
};

}  // namespace velmora
