// How the traveller deals with what the game puts before him.
#include "Traveller.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/base/Time.h"
#include "engine/scene/Screen.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/MainField.h"
#include "server/NewServerManager.h"
#include "support/MatchBot.h"
#include "support/Prompts.h"
#include "ui/popups/UIPopupManager.h"
#include "wire/Store.h"

namespace velmora {
namespace {

// Passes after each response, so RespondUntil lets at least 1500 * 0.1 = 150 seconds go by before
// it gives up.
constexpr float REACTION_SECONDS = 0.1f;
/// The map counts as still when nothing has come up for so long.
constexpr float STILL_SECONDS = 0.3f;
/// A match counts as one response, and the tutorial takes several hundred.
constexpr int MAX_RESPONSES = 1500;

/// A popup is left by the first of these that it has.
constexpr const char* WAYS_OUT[] = {"TakeItButton", "ILoveItButton", "ThanksButton",
                                    "GiveUpButton", "CloseButton",   "ConfirmButton"};

// False for a null node, so Tap can pass on the result of a search that found nothing.
bool IsInCurrentPopup(const Node* node) {
  return node && Popups().CurrentPopup() && node->IsWithin(Popups().CurrentPopup()->GetNode());
}

// A dungeon level takes precedence over the selected girl. A girl with 3 hearts and 1 star gives
// her name followed by "3+1".
std::string MatchTitle() {
  if (const auto level = CurrentMatch().CurrentDungeonLevel) return Format("level {0}", level->GlobalOrder);
  const GirlStaticData& girl = *MainData().SelectedGirl();
  return Format("{0} {1}+{2}", Locale::Get(girl.Name), girl.CurrentDate, girl.CurrentSuperDate);
}

}  // namespace

void Traveller::ReturnToMap() {
  double stillSince = Time().realNow;
  // Each look at an unsettled map restarts the count, so the stillness must last without a break
  // for longer than STILL_SECONDS.
  const auto hasArrived = [&] {
    if (!IsMapStill()) stillSince = Time().realNow;
    // The condition also acts: once nothing else is pending, it leaves the dungeon's map for the
    // town's.
    if (!Popups().CurrentPopup() && !Tutorials().HaveUncompletedTutorial()) {
      if (driver.IsShown("DungeonMap")) TryTap("DungeonEventButton");
    }
    return Time().realNow - stillSince > STILL_SECONDS;
  };
  RespondUntil(hasArrived, "the map");
}

bool Traveller::IsMapStill() const {
  return !Popups().CurrentPopup() && Server().IsIdle() && Tutorials().IsTutorialFullComplete() &&
         !Tutorials().IsTutorialActive && driver.IsShown("TownMap") && driver.CanTap("MapTab");
}

void Traveller::Tap(std::string_view path) {
  // A target inside the open popup is tapped directly, because Respond would dismiss the popup
  // along with its button. Anything else is tried once a round, with a response in between to
  // clear the way.
  const auto isTapped = [&] {
    // Its own popup is not in the way.
    if (!IsInCurrentPopup(driver.Find(path))) return TryTap(path);
    driver.Tap(path);
    return true;
  };
  RespondUntil(isTapped, path);
}

bool Traveller::TryTap(std::string_view path) {
  if (!driver.IsShown(path)) return false;
  try {
    driver.Tap(path, 0);
    return true;
  } catch (const DriverError&) {
    return false;
  }
}

void Traveller::RespondUntil(const std::function<bool()>& condition, std::string_view what) {
  // The condition is asked before the first response, so nothing is touched if it already holds.
  // It is asked again every round and may itself tap, as the one in Tap does.
  for (int responses = 0; !condition(); ++responses) {
    if (responses == MAX_RESPONSES) throw DriverError(Format("Gave up on the way to {0}", what));
    Respond();
    driver.Wait(REACTION_SECONDS);
  }
}

void Traveller::Respond() {
  const MainField* board = driver.Find<MainField>();
  const Ref<UIBasePopup> popup = Popups().CurrentPopup();
  // A popup over the board, such as the match's result, has to be dealt with before the board is
  // played.
  if (board && !board->Cells().empty() && !popup) {
    PlayMatch();
  } else if (driver.Find<UIComicsElement>()) {
    driver.TapAt(Screen::Size() / 2);
  } else if (popup && !Tutorials().IsTutorialActive) {
    Dismiss(*popup);
  } else {
    FollowPrompt(driver);
  }
}

void Traveller::Dismiss(const UIBasePopup& popup) {
  const auto tryButton = [&, name = popup.GetNode().name](std::string_view button) {
    return TryTap(Format("{0}/{1}", name, button));
  };
  // A case that returns allows only its own button, and a failed tap is tried again at the next
  // response. A case that breaks goes on to WAYS_OUT.
  switch (popup.PopupType) {
    case UIpopupType::Match3ResultPopup: tryButton("ConfirmButton"); return;
    case UIpopupType::StartMatchPopup: tryButton("StartButton"); return;
    case UIpopupType::CalendarPopup:
      if (tryButton("ClaimButton")) driver.WaitUntil([] { return Server().IsIdle(); }, "the day's reward");
      break;
    case UIpopupType::BuyGalleryPopup:
      // The last pack is bought if the crystals suffice, and otherwise the popup is left like any
      // other.
      if (MainData().HardCurrency() < GALLERY_PACKS.back().Price) break;
      tryButton(Format("Pack[{0}]/BuyButton", GALLERY_PACKS.size() - 1));
      return;
    case UIpopupType::CrystallShopPopup: throw DriverError("The road has led to the store");
    default: break;
  }
  for (const char* button : WAYS_OUT) {
    if (tryButton(button)) return;
  }
}

// Day and title are noted before the match is played, since its outcome may change the girl's
// counters. The shared pointer keeps the match's data readable afterwards.
void Traveller::PlayMatch() {
  const std::shared_ptr<Match3Data> match = PlayerData().Match3Data;
  MatchRecord record{match->GameMode(), StaticData::Data().Profile.Day, MatchTitle(), match->GoalScore()};
  MatchBot(driver).PlayOut();
  record.Score = match->Score();
  // The winning move is not taken off the count.
  record.MovesLeft = std::max(match->TurnsLeft() - 1, 0);
  // The growing list is what AwaitMatch looks at to see that a match is over.
  matches.push_back(record);
  std::puts(Format("Day {0}, {1}: {2} of {3}, {4}", record.Day, record.Title, record.Score, record.Goal,
                   record.IsWon() ? Format("{0} moves to spare", record.MovesLeft) : "lost")
                .c_str());
}

}  // namespace velmora
