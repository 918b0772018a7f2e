/*
 * Fills a table of rows from the ranking and keeps the league on the card and the pinned copy of
 * the player's row in step with its scrolling. Changed profile data leads to Refresh through
 * OnMainDataChanged, while a poll asks for the profile every 30 seconds. Scrolling first settles
 * the copy's status, on which both the choice of tab and the target of a snap depend. A snap moves
 * the list by a tween, which a press of the pointer ends.
 */
#include "events/puzzle/UIPuzzleEventRatingPopup.h"

#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "core/sound/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "events/puzzle/LeagueRows.h"
#include "events/puzzle/UILeagueCard.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

constexpr float FIRST_SNAP_DELAY = 0.5f;
constexpr float SNAP_SECONDS = 1;
/// In canvas units.
constexpr float SNAP_TOLERANCE = 0.5f;
constexpr float POLL_SECONDS = 30;
constexpr int ROWS_IN_VIEW = 7;

std::string CollectMoreText(const ProfilePuzzleEventData& event, const Ranking& ranking) {
  const RatingType league = GetRatingTypeByPlace(event.place);
  if (league == RatingType::Gold) return Locale::Get("puzzle_event_gold_description");
  const std::optional<int> needed = PointsToNextLeague(event, ranking);
  if (!needed) return {};
  const std::string nextLeague = Locale::Get(std::string(BandOf(LeagueAbove(league)).DescriptionKey));
  return Locale::Get("puzzle_event_collect_more", *needed, nextLeague);
}

}  // namespace

void ShowPuzzleEventRatingPopup() { Popups().ShowPopup(UIpopupType::PuzzleEventRatingPopup); }

void OpenLeagueTable() {
  const ProfilePuzzleEventData& event = PuzzleEvent();
  Server().SendEvent(
      AnalyticOpenPopupPuzzleEventData{.str = event.playerScore.score,
                                       .place = event.place,
                                       .league = std::string(NearestBand(event.place).AnalyticsName),
                                       .title = "puzzle_event"});
  ShowPuzzleEventRatingPopup();
}

void UIPuzzleEventRatingPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("rulesButton", rulesButton);
  fields.Required("leagueCard", leagueCard);
  fields.Required("scrollRect", scrollRect);
  fields.Required("leaderboardParent", leaderboardParent);
  fields.Required("leaderboardElementPrefab", leaderboardElementPrefab);
  fields.Required("eternityPlayerPlate", eternityPlayerPlate);
  fields.Required("eternityPlayerPlateTopPosition", eternityPlayerPlateTopPosition);
  fields.Required("eternityPlayerPlateBottomPosition", eternityPlayerPlateBottomPosition);
  fields.Required("collectMoreText", collectMoreText);
}

void UIPuzzleEventRatingPopup::OnInit() {
  CancelOn(closeButton);
  rulesButton->OnClick.Add(this, &UIPuzzleEventRatingPopup::RulesButtonClicked);
  leagueCard->OnInsetClick.Add(this, &UIPuzzleEventRatingPopup::OnInsetButtonClick);
  scrollRect->OnChanged.Add(this, &UIPuzzleEventRatingPopup::ScrollValueChanged);
  MainData().OnMainDataChanged.Add(this, &UIPuzzleEventRatingPopup::Refresh);
  // Run once by hand, since playerPlace is read right below.
  Refresh();

  // The copy starts at the bottom, yet counts as `Top`: so the first snap leaves a row above the player's.
  const bool isOutOfView = playerPlace > ROWS_IN_VIEW;
  eternityPlayerPlate->GetNode().SetLocalPosition(eternityPlayerPlateBottomPosition);
  eternityPlayerPlate->SetActive(isOutOfView);
  eternityPlayerPlateStatus = isOutOfView ? EternityPlayerPlateStatus::Top : EternityPlayerPlateStatus::None;
  ChangeInset(RatingType::Gold);

  Server().GetProfile();
  StartRoutine(PollProfile());
  tween::After(FIRST_SNAP_DELAY, this, &UIPuzzleEventRatingPopup::SnapToPlayer);
}

void UIPuzzleEventRatingPopup::OnFrame() {
  if (Service<Input>().WasPointerPressed()) snapToCenterTweener.Kill();
}

Routine UIPuzzleEventRatingPopup::PollProfile() {
  while (true) {
    Server().GetProfile();
    co_await Seconds(POLL_SECONDS);
  }
}

void UIPuzzleEventRatingPopup::RulesButtonClicked() {
  Popups().ShowPopup(UIpopupType::StartPuzzleEventPopup, {}, Weight + 1);
}

void UIPuzzleEventRatingPopup::Refresh() {
  const ProfilePuzzleEventData& event = PuzzleEvent();
  const Ranking ranking = RankingOf(event);
  const int placeBefore = playerPlace;
  RefreshRows(event, ranking);
  collectMoreText->SetText(CollectMoreText(event, ranking));
  leagueCard->UpdateYouLabel(GetRatingTypeByPlace(event.place));
  // On the first run playerPlace was still -1, and OnInit sets the copy itself. Later a new place
  // may carry the row past an edge without any scrolling, so the copy is checked here too.
  if (placeBefore != -1 && playerPlace != placeBefore) CheckByEternityPlayerPlate();
}

void UIPuzzleEventRatingPopup::RefreshRows(const ProfilePuzzleEventData& event, const Ranking& ranking) {
  while (leaderboardElements.size() < ranking.size()) {
    leaderboardElements.push_back(
        Instantiate<UILeaderBoardElement>(leaderboardElementPrefab, *leaderboardParent));
  }
  for (int place = 1; place <= std::ssize(leaderboardElements); ++place) {
    UILeaderBoardElement& row = *leaderboardElements[place - 1];
    row.SetActive(place <= std::ssize(ranking));
    if (!row.IsActive()) continue;

    const ProfilePuzzleEventBotData& entry = ranking[place - 1];
    const RatingType league = GetRatingTypeByPlace(place);
    const bool isYou = entry.id == event.playerScore.id;
    const std::string name = isYou ? Locale::Get("puzzle_event_you") : entry.name;
    row.Init(place, name, entry.score, league, isYou);
    if (isYou) {
      playerPlace = place;
      eternityPlayerPlate->Init(place, name, entry.score, league, isYou);
    }
  }
}

void UIPuzzleEventRatingPopup::ChangeInset(RatingType league) { leagueCard->SwitchTab(league); }

void UIPuzzleEventRatingPopup::OnInsetButtonClick(MenuButtonType tab) {
  PlaySound("tap_internal_menu");
  const RatingType league = LeagueOfTab(tab);
  // A tap on the tab already shown does not scroll.
  if (leagueCard->SwitchTab(league)) SnapToCenter(BandOf(league).FirstPlace);
}

void UIPuzzleEventRatingPopup::ScrollValueChanged(Vec2) {
  CheckByEternityPlayerPlate();
  // The tab was chosen along with the snap, so it stays put on the way and within 0.5 units of the
  // target. This matters at the end of the list, where a league's first row may not reach the top
  // and the scroll would point to a league above. Any later movement clears the target and gives
  // the tabs back to the scroll.
  if (snapToCenterTweener.IsActive()) return;
  if (snapTarget && std::abs(ScrolledDistance() - *snapTarget) < SNAP_TOLERANCE) return;
  snapTarget.reset();
  CheckTabs();
}

void UIPuzzleEventRatingPopup::CheckByEternityPlayerPlate() {
  const Ref<UILeaderBoardElement> row = RowAt(playerPlace);
  if (!row) return;
  // Both are measured down from the top of the view. Rounding must not pin a row that just fits.
  const float height = row->GetNode().Size().y;
  // With rows 100 high and place 12, a scroll of 500 gives 600, and a view of 700 just holds the
  // row. At 450 the row ends at 750 and the copy goes to the bottom; at 1200 it begins at -100 and
  // the copy goes to the top. The sum takes the rows to follow each other without gaps.
  const float rowTop = height * static_cast<float>(playerPlace - 1) - ScrolledDistance();
  const float viewHeight = scrollRect->GetNode().Size().y;

  if (rowTop < -SNAP_TOLERANCE) {
    eternityPlayerPlateStatus = EternityPlayerPlateStatus::Top;
    eternityPlayerPlate->GetNode().SetLocalPosition(eternityPlayerPlateTopPosition);
  } else if (rowTop + height > viewHeight + SNAP_TOLERANCE) {
    eternityPlayerPlateStatus = EternityPlayerPlateStatus::Bottom;
    eternityPlayerPlate->GetNode().SetLocalPosition(eternityPlayerPlateBottomPosition);
  } else {
    eternityPlayerPlateStatus = EternityPlayerPlateStatus::None;
  }
  eternityPlayerPlate->SetActive(eternityPlayerPlateStatus != EternityPlayerPlateStatus::None);
}

void UIPuzzleEventRatingPopup::CheckTabs() {
  // A scroll of 250 over rows 100 high gives 2.5. The flag below tells that the copy lies over the
  // top of the list.
  const float rowsScrolled = ScrolledDistance() / eternityPlayerPlate->GetNode().Size().y;
  ChangeInset(LeagueAtScroll(rowsScrolled, eternityPlayerPlateStatus == EternityPlayerPlateStatus::Top));
}

void UIPuzzleEventRatingPopup::SnapToPlayer() {
  if (!RowAt(playerPlace)) return;
  SnapToCenter(playerPlace);
  ChangeInset(GetRatingTypeByPlace(PuzzleEvent().place));
}

void UIPuzzleEventRatingPopup::SnapToCenter(int place) {
  // A copy pinned to the top covers one row, so the place above the wanted one is brought there:
  // for 31 the list scrolls to 30. Place 1 has none above it.
  const int topPlace =
      std::max(eternityPlayerPlateStatus == EternityPlayerPlateStatus::Top ? place - 1 : place, 1);
  const Ref<UILeaderBoardElement> row = RowAt(topPlace);
  if (!row) return;

  // Rows added since the last layout must count in the sizes read below.
  UpdateLayout(scrollRect->GetNode());
  const float farthest = std::max(leaderboardParent->Size().y - scrollRect->GetNode().Size().y, 0.f);
  // For topPlace 30 and rows 100 high this is 2900, but a list of 3000 in a view of 700 stops at
  // 2300.
  snapTarget = std::min(row->GetNode().Size().y * static_cast<float>(topPlace - 1), farthest);
  // Leftover momentum and an earlier snap would both pull the list against the new tween.
  scrollRect->StopMovement();
  snapToCenterTweener.Kill();
  snapToCenterTweener = tween::MoveAnchoredY(*leaderboardParent, *snapTarget, SNAP_SECONDS);
}

Ref<UILeaderBoardElement> UIPuzzleEventRatingPopup::RowAt(int place) const {
  for (const Ref<UILeaderBoardElement>& row : leaderboardElements) {
    // A hidden row may still carry a place from a longer ranking.
    if (row->IsActive() && row->GetPlace() == place) return row;
  }
  return nullptr;
}

// Zero at the top of the list, and growing as later places come into view.
float UIPuzzleEventRatingPopup::ScrolledDistance() const { return leaderboardParent->AnchoredPosition().y; }

}  // namespace velmora
