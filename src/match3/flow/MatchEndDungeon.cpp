// How a dungeon level ends: the report to the server, a chapter of the zone's comic, and the way back.

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/sound/SoundManager.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/platform/Settings.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/flow/MatchRules.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

/// The `ZoneOrder` of the level that ends a zone.
constexpr int FINAL_LEVEL = 3;
/// Seconds from the server's answer to what follows.
constexpr float RESULT_DELAY = 1;
// The comic hangs under the popups' node, and this sorting order places it there.
constexpr int COMICS_ORDER = 1000;

/// The reward with which the final level of this level's zone gives its comic, or null.
std::shared_ptr<DungeonEventLevelReward> ZonePhotoReward(const DungeonEventInfo& event,
                                                         const DungeonEventLevel& played) {
  // Any level of the zone leads to the same reward, because the search goes to the zone's final
  // level and not to the one played. Winning level 1 or 3 of a zone finds the same photo.
  for (const auto& [levelId, level] : event.Levels) {
    if (level->Zone != played.Zone || level->ZoneOrder != FINAL_LEVEL) continue;
    for (const auto& [rewardId, reward] : level->Rewards) {
      if (reward->Type == UnlockType::PHOTO) return reward;
    }
    // The first final level found settles the answer. If it has no photo reward, the result is
    // null.
    break;
  }
  return nullptr;
}

}  // namespace

// The event and the level are tested for null before they are read, so this also answers false for
// a match that has no dungeon.
bool Match3GameplayManager::IsDungeonLevelOpen() {
  const Match3Data& match = CurrentMatch();
  return match.CurrentDungeonEvent && match.CurrentDungeonEvent->Status == SpecialEventStatus::InProgress &&
         match.CurrentDungeonLevel && match.CurrentDungeonLevel->State == DungeonLevelState::Unlocked;
}

void Match3GameplayManager::ShowEventEnded() { ShowWarning("de_event_ended_description", MapType::MainMap); }

void Match3GameplayManager::CompleteDungeonLevel() {
  // This must come first: the report below reads the event and the level without a test of its
  // own.
  if (!IsDungeonLevelOpen()) return ShowEventEnded();

  const Match3Data& match = CurrentMatch();
  const auto onAccepted = [this] {
    // The result waits for the server's acceptance and then for the delay in real time. By then
    // another match may have begun, which ShowDungeonResult has to allow for.
    tween::After(RESULT_DELAY, this, &Match3GameplayManager::ShowDungeonResult).InRealTime();
  };
  // The match id is the one that StartDungeonEventGame stored under the same key. The level's own
  // Score is sent here, not the goal that earlier failures may have lowered.
  Server()
      .CompleteDungeonEventGame(match.CurrentDungeonEvent->Id, match.CurrentDungeonLevel->Id,
                                Service<Settings>().GetString(DUNGEON_MATCH_ID_KEY), isWin, match.Score(),
                                match.CurrentDungeonLevel->Score, match.BuyTurnsPower(), match.TurnsLeft(),
                                GetSpentCrystallsCount(match.BuyTurnsPower()), {this, onAccepted})
      .OnFailure(CompletionFailure());
}

void Match3GameplayManager::ShowDungeonResult() {
  // Holding the pointer keeps this record alive to the end of the method, even if BeginMatch puts
  // a new one in the session.
  const std::shared_ptr<Match3Data> match = PlayerData().Match3Data;
  // The game has started over meanwhile.
  if (!match->CurrentDungeonLevel) return;

  const auto reward =
      isWin ? ZonePhotoReward(*match->CurrentDungeonEvent, *match->CurrentDungeonLevel) : nullptr;
  const auto photo = reward ? FindById(StaticData::Data().Photos, reward->Parameter) : nullptr;
  if (!photo) return ShowMap(std::nullopt);

  // Of the two callbacks, the first plays the comic and the second goes straight back to the map.
  // The photo is captured as a shared pointer, so it outlives this method until the callback runs.
  CheckAndBuyPhotoMemory({this, [this, photo] { ShowComics(*photo); }},
                         {this, &Match3GameplayManager::ReturnToDungeonMap});
  MainData().SetSelectedPowerUp(PowerUpType::None);
  match->SetIsMatch3Active(false);
}

void Match3GameplayManager::ShowComics(const PhotoStaticData& photo) {
  const auto comics = Instantiate<UIComicsElement>(photo.GetComics(), Popups().GetNode());
  // Without a comic the player still gets back to the map.
  if (!comics) return ReturnToDungeonMap();
  comics->GetNode().sortingOrder = COMICS_ORDER;
  // The level's place in the zone picks the chapter: level 2 plays group 2 of the comic that the
  // whole zone shares.
  comics->Init({this, &Match3GameplayManager::ReturnToDungeonMap},
               static_cast<ComicsGroup>(CurrentMatch().CurrentDungeonLevel->ZoneOrder));
}

void Match3GameplayManager::ReturnToDungeonMap() {
  const std::shared_ptr<Match3Data> match = PlayerData().Match3Data;
  // The status is read again because the event can end while the comic plays; the main map is then
  // the way back.
  const bool isRunning = match->CurrentDungeonEvent->Status == SpecialEventStatus::InProgress;
  ShowMap(isRunning ? MapType::DrovikEventMap : MapType::MainMap);
  // Just the final level announces the photo; after levels 1 and 2 the map is all that follows.
  if (match->CurrentDungeonLevel->ZoneOrder != FINAL_LEVEL) return;

  PlaySound("phone_message");
  Tooltips().ShowFloatingTooltip(Locale::Get("new_photo"));
  Areas().Activity.SetActivityItem(ActivityType::NewPhoto, 1);
}

}  // namespace velmora
