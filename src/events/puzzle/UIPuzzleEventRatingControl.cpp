/*
 * Rolls the player's place from the last stored one to the current one. Each Refresh puts off the
 * evaluation, so DelayedUpdate acts after a quiet second, and only a changed place starts Scroll.
 * That walks one place at a time, opening the ticker when it may and reusing five rows that are
 * renamed and slid by one slot per step. savedPlace is the place that the ticker rests on, and its
 * stored copy is what the hub's button compares against.
 */
#include "events/puzzle/UIPuzzleEventRatingControl.h"

#include "core/data/SettingKeys.h"
#include "engine/base/Time.h"
#include "engine/platform/Settings.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "events/puzzle/LeagueRows.h"
#include "events/puzzle/UIPuzzleEventRatingPopup.h"
#include "match3/screen/UIMatch3Controller.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

/// The heights of the neighbours' slots. The player's row lies between the third and the fourth.
constexpr std::array<float, 6> SLOT_Y{225, 150, 75, -75, -150, -225};

constexpr float OPEN_X = 257;
constexpr float CLOSED_X = 700;
constexpr int OPEN_ORDER = 1000;
constexpr int CLOSED_ORDER = -1;

/// The distance between two rows, and how many of them show above and below the player's.
constexpr float ROW_PITCH = 75;
constexpr int ROWS_SHOWN_EACH_WAY = 2;
constexpr float FIT_SECONDS = 0.15f;

constexpr float SLIDE_SECONDS = 0.3f;
constexpr float OPEN_SECONDS = 2;
constexpr float ROLL_SECONDS = 0.9f;
/// A burst of changes is evaluated once, this long after the last.
constexpr float SETTLE_SECONDS = 1;

/// It keeps away from what tells the same news, and keeps bad news away from a date. It does not slide over
/// a popup, such as the gacha's box, but for a date's result, which a climb adds to.
bool MayOpenFor(bool isClimb) {
  const bool isOverResult = Popups().IsCurrentPopup(UIpopupType::Match3ResultPopup);
  if (Popups().CurrentPopup() && !(isClimb && isOverResult)) return false;
  return isClimb || !UIManager::Instance().GetController<UIMatch3Controller>()->IsShow();
}

}  // namespace

void UIPuzzleEventRatingControl::Describe(Fields& fields) {
  fields.Required("mainButton", mainButton);
  fields.Required("drawer", drawer);
  fields.Required("backing", backing);
  fields.Required("myPlace", myPlace);
  fields.Required("places", places);
  // The tables of offsets and slots are indexed by row, up to SLOT_Y[5] for the fifth row, so more
  // rows would read past them and fewer would leave places out.
  if (places.size() != Neighbours().size()) fields.Fail("the ticker needs five neighbouring rows");
}

void UIPuzzleEventRatingControl::OnInit() {
  mainButton->OnClick.Add(this, &UIPuzzleEventRatingControl::MainButtonClicked);
  drawer->OnClick.Add(this, &UIPuzzleEventRatingControl::MainButtonClicked);
  // With nothing stored, the roll starts from the last place of the last band, so a first better
  // place shows as a climb.
  savedPlace = Service<Settings>().GetInt(LAST_PLACE_KEY, LEAGUE_BANDS.back().LastPlace);
}

void UIPuzzleEventRatingControl::Refresh() {
  evaluation.Stop();
  SetActive(PuzzleEvent().IsRunning());
  if (!IsActive()) return;
  if (!roll.IsRunning()) ShowAtRest(savedPlace, RankingOf(PuzzleEvent()));
  evaluation = StartRoutine(DelayedUpdate());
}

Routine UIPuzzleEventRatingControl::DelayedUpdate() {
  co_await Seconds(SETTLE_SECONDS);
  const int place = PuzzleEvent().place;
  if (place == savedPlace) co_return;

  roll.Stop();
  // Scroll takes its arguments by value: it keeps the old place although savedPlace changes next,
  // and owns the ranking while it waits between frames.
  roll = StartRoutine(Scroll(savedPlace, place, RankingOf(PuzzleEvent())));
  savedPlace = place;
  Service<Settings>().SetInt(LAST_PLACE_KEY, place);
  Service<Settings>().Save();
}

Routine UIPuzzleEventRatingControl::Scroll(int from, int to, Ranking placesInfo) {
  const bool isUp = to < from;
  // From 12 to 9 this gives three steps of 0.3 seconds. Equal places would divide by zero;
  // DelayedUpdate has ruled them out.
  const float animationTime = ROLL_SECONDS / static_cast<float>(std::abs(to - from));
  myPlace->UpdatePositionIndicator(isUp);

  // The steps of a long roll are shorter than a frame, so the time that one overruns counts to the next.
  float timeAhead = 0;
  for (int place = from; place != to; place += isUp ? -1 : 1) {
    if (!isOpened && MayOpenFor(isUp)) OpenMenu();
    ScrollOnce(place, isUp, placesInfo, animationTime);
    // With 0.01-second steps and 0.016-second frames, the first two steps take a frame each and
    // leave -0.012; the third then brings it to -0.002 and goes on without waiting.
    for (timeAhead += animationTime; timeAhead > 0; timeAhead -= Time().delta) co_await NextFrame();
  }
}

void UIPuzzleEventRatingControl::ScrollOnce(int from, bool isUp, const Ranking& placesInfo,
                                            float animationTime) {
  // A climb from 10 shows 9 as the player's and the rows 7, 8, 10, 11 and 12, each moving one slot
  // down, so that 10 crosses from 75 to -75. The offset left out is the player's new place.
  constexpr Neighbours AFTER_A_CLIMB{-3, -2, 0, 1, 2};
  constexpr Neighbours AFTER_A_DROP{-2, -1, 0, 2, 3};
  ShowMyPlace(isUp ? from - 1 : from + 1);
  FitBacking(isUp ? from - 1 : from + 1, static_cast<int>(placesInfo.size()));
  for (size_t i = 0; i < places.size(); ++i) {
    const int place = from + (isUp ? AFTER_A_CLIMB : AFTER_A_DROP)[i];
    UpdatePlaceObject(*places[i], SLOT_Y[isUp ? i : i + 1], place, placesInfo);
    tween::MoveAnchoredY(places[i]->GetNode(), SLOT_Y[isUp ? i + 1 : i], animationTime);
  }
}

void UIPuzzleEventRatingControl::ShowAtRest(int place, const Ranking& placesInfo) {
  constexpr Neighbours AT_REST{-3, -2, -1, 1, 2};
  ShowMyPlace(place);
  FitBacking(place, static_cast<int>(placesInfo.size()));
  for (size_t i = 0; i < places.size(); ++i)
    UpdatePlaceObject(*places[i], SLOT_Y[i], place + AT_REST[i], placesInfo);
}

void UIPuzzleEventRatingControl::FitBacking(int place, int placeCount) {
  // For place 1 of 50, above is 0 and below is 2: the top edge drops by 150 and the centre by 75,
  // while the bottom edge stays.
  const int above = std::clamp(place - 1, 0, ROWS_SHOWN_EACH_WAY);
  const int below = std::clamp(placeCount - place, 0, ROWS_SHOWN_EACH_WAY);
  const Vec2 full = drawer->GetNode().Size();
  const float top = full.y / 2 - ROW_PITCH * static_cast<float>(ROWS_SHOWN_EACH_WAY - above);
  const float bottom = -full.y / 2 + ROW_PITCH * static_cast<float>(ROWS_SHOWN_EACH_WAY - below);
  tween::KillAll(*backing);
  tween::Size(*backing, {full.x, top - bottom}, FIT_SECONDS);
  tween::MoveAnchoredY(*backing, (top + bottom) / 2, FIT_SECONDS);
}

void UIPuzzleEventRatingControl::ShowMyPlace(int place) {
  myPlace->UpdateUI(place, PuzzleEvent().playerScore.name, true);
}

void UIPuzzleEventRatingControl::UpdatePlaceObject(Row& row, float y, int place, const Ranking& placesInfo) {
  Node& node = row.GetNode();
  // A slide left over from the last step would go on moving the row away from y.
  tween::KillAll(node);
  node.SetAnchoredPosition({node.AnchoredPosition().x, y});
  row.SetActive(place >= 1 && place <= std::ssize(placesInfo));
  if (row.IsActive()) row.UpdateUI(place, placesInfo[place - 1].name, false);
}

void UIPuzzleEventRatingControl::MainButtonClicked() {
  if (!isOpened) {
    OpenMenu();
  } else if (!Popups().IsCurrentPopup(UIpopupType::PuzzleEventRatingPopup)) {
    OpenLeagueTable();
  }
}

void UIPuzzleEventRatingControl::OpenMenu() {
  isOpened = true;
  GetNode().sortingOrder = OPEN_ORDER;
  drawer->SetActive(true);
  SlideTo(OPEN_X).OnComplete(this, [this] { drawer->SetEnabled(true); });
  tween::After(OPEN_SECONDS, this, &UIPuzzleEventRatingControl::CloseMenu);
}

void UIPuzzleEventRatingControl::CloseMenu() {
  isOpened = false;
  GetNode().sortingOrder = CLOSED_ORDER;
  SlideTo(CLOSED_X).OnComplete(this, [this] { drawer->SetActive(false); });
}

Tween UIPuzzleEventRatingControl::SlideTo(float x) {
  // Taps stay off during a slide; OpenMenu turns them on again at its end, CloseMenu hides the
  // drawer instead.
  drawer->SetEnabled(false);
  slide.Kill();
  slide = tween::MoveAnchoredX(GetNode(), x, SLIDE_SECONDS);
  return slide;
}

}  // namespace velmora
