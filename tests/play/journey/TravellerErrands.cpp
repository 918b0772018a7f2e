// What the traveller sets out to do, and how he chooses.
#include "Traveller.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "engine/base/EnumName.h"
#include "events/dungeon/DungeonRules.h"
#include "map/town/MapGameplayManager.h"
#include "map/town/ZoneRules.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

// The same button opens a zone that is ready and starts the visit to a girl.
constexpr char VISIT_BUTTON[] = "VisitButton (Tutorial)";
/// The isle's places, in the order of their levels.
constexpr const char* ISLE_PLACES[] = {"Jetty",      "TidePools", "Wreck",       "PineWood",
                                       "RopeBridge", "Grotto",    "RuinedTower", "Lighthouse"};

int Held(int item) { return FindById(StaticData::Data().Items, item)->Count; }
int Energy() { return StaticData::Data().Profile.CurrentEnergy; }

/// Whether a zone that is still locked waits for this girl's hearts, or for this item.
bool IsAskedFor(ZoneOpenConditionType type, int id) {
  // The parameter is text, so the id is compared in its written form, 7 as "7". Conditions already
  // met no longer ask for anything.
  const auto asks = [&](const ZoneOpenCondition& condition) {
    return condition.Type == type && condition.Parameter == ToText(id) && !IsMetOrUnknown(condition);
  };
  return std::ranges::any_of(StaticData::Data().Zones, [&](const auto& zone) {
    return !zone->IsAvaliable && std::ranges::any_of(zone->OpenConditions, asks);
  });
}

/// Her next super date, if he has all that it asks for.
std::shared_ptr<SuperDateStaticData> AffordableSuperDate(const GirlStaticData& girl) {
  if (girl.CurrentDate < StaticConsts::MAX_DATE_LEVEL) return nullptr;
  // With 2 stars this looks for level 3, and gets null when there is no further level.
  const auto level = FindBy(girl.SuperDateData, &SuperDateStaticData::Level, girl.CurrentSuperDate + 1);
  const auto isAtHand = [](const auto& need) { return need->Unlocked || Held(need->ItemsId) >= need->Count; };
  return level && std::ranges::all_of(level->ItemsToUnlock, isAtHand) ? level : nullptr;
}

/// What opens a zone comes first, then a new heart or star, then the girl he has seen least. Lower is better.
auto RankOfDate(const GirlStaticData& girl, const ZoneStaticData& zone) {
  // A girl can help to open a zone in two ways: through her own hearts, or through an item that
  // the zone she is in gives as a reward.
  const bool opensZone = IsAskedFor(ZoneOpenConditionType::DateGirl, girl.Id) ||
                         std::ranges::any_of(zone.ZoneRewards, [](const ZoneReward& reward) {
                           return IsAskedFor(ZoneOpenConditionType::Items, reward.ItemId);
                         });
  const bool isNew = girl.CurrentDate < StaticConsts::MAX_DATE_LEVEL || AffordableSuperDate(girl);
  // Tuples compare from the left and false comes before true, hence the negations. A girl who
  // opens a zone wins with 9 hearts and stars against one with none who opens nothing.
  return std::tuple(!opensZone, !isNew, girl.CurrentDate + girl.CurrentSuperDate);
}

std::shared_ptr<GirlStaticData> ChooseGirl() {
  const auto zoneOf = [](const auto& girl) {
    return MapGameplayManager::Instance().FindGirlInZone(girl->Id);
  };
  // A copy, so that striking girls off leaves the client's records whole. Only girls who are in a
  // zone remain, which the ranking below relies on when it reads that zone.
  Records<GirlStaticData> girls = StaticData::Data().Girls;
  std::erase_if(girls,
                [&](const auto& girl) { return girl->State != GirlState::Avaliable || !zoneOf(girl); });
  if (girls.empty()) throw DriverError("There is nobody to take out");
  return std::ranges::min(girls, {},
                          [&](const auto& girl) { return RankOfDate(*girl, *zoneOf(girl)->ZoneInfo()); });
}

/// The place in the list of the cheapest skill that he can pay for.
std::optional<int> AffordableSkill() {
  std::optional<int> cheapest;
  // One more than the cash, so that a skill costing exactly what he has still counts. With 100
  // cash and prices of 100, 60 and 60, the limit goes from 101 to 100 to 60 and the second skill
  // is chosen, as an equal price does not replace it.
  int limit = MainData().SoftCurrency() + 1;
  for (int index = 0; const auto& skill : StaticData::Data().UserSkills) {
    const auto* next = FindBy(skill->Upgrades, &UserSkillUpgrade::Level, skill->CurrentUpgrade + 1);
    if (next && next->UpgradeCost < limit) {
      cheapest = index;
      limit = next->UpgradeCost;
    }
    // Skills that are passed over count too, because the result is used as the number of the row
    // on screen.
    ++index;
  }
  return cheapest;
}

std::shared_ptr<QuestInfo> CompletedQuest() {
  return FindBy(StaticData::Data().Quests, &QuestInfo::CompleteState, QuestCompleteState::Complete);
}

bool IsServerIdle() { return Server().IsIdle(); }

}  // namespace

void Traveller::UnlockZones() {
  for (const auto& zone : StaticData::Data().Zones) {
    // A zone that is already open, or not yet ready, is passed over without a tap.
    if (zone->IsAvaliable || !IsReadyToUnlock(*PlayerData().ZonesData.at(zone->Id))) continue;
    const std::string name = EnumName(zone->Id);
    Tap(name + "/Place");
    Tap(VISIT_BUTTON);
    // The vanished cover is the sign that the zone has opened.
    RespondUntil([&] { return !driver.IsShown(name + "/Cover"); }, name);
    std::printf("Day %d: %s is open\n", StaticData::Data().Profile.Day, name.c_str());
    ReturnToMap();
  }
}

void Traveller::CollectIncome() {
  for (const auto& zone : StaticData::Data().Zones) {
    const std::string coin = EnumName(zone->Id) + "/RewardButton";
    if (zone->Revenue > 0 && driver.IsShown(coin)) Tap(coin);
  }
  ReturnToMap();
}

void Traveller::ClaimQuests() {
  // Without a finished quest he stays on the map and opens no tab.
  if (!CompletedQuest()) return;
  Tap("Tabs/QuestTab");
  // Looked up afresh every round, since taking one reward changes which quest comes first.
  while (const auto quest = CompletedQuest()) {
    Tap(EnumName(quest->Type) + "Tab");
    const std::string row = Format("Quest{0}/", quest->Id);
    Tap(row + (driver.IsShown(row + "TakeRewardButton") ? "TakeRewardButton" : "ChestButton"));
    RespondUntil([] { return IsServerIdle() && !Popups().CurrentPopup(); }, "the quest's reward");
    // The same quest still being complete would keep this loop going for good, so it ends in an
    // error.
    if (CompletedQuest() == quest) throw DriverError("The reward was not given: " + quest->ToString());
  }
  Tap("MapTab");
  ReturnToMap();
}

void Traveller::BuySkills() {
  if (!AffordableSkill()) return;
  Tap("ProfileTab");
  Tap("SkillsTab");
  while (const std::optional<int> skill = AffordableSkill()) {
    const int cash = MainData().SoftCurrency();
    Tap(Format("Skill[{0}]/BuyButton", *skill));
    // Waiting for the cash to drop makes sure that the next round chooses by what is left after
    // this purchase.
    RespondUntil([&] { return IsServerIdle() && MainData().SoftCurrency() < cash; }, "the skill");
  }
  Tap("MapTab");
  ReturnToMap();
}

void Traveller::RollFreeGacha() {
  const ZoneData& mall = *PlayerData().ZonesData.at(ZoneType::Mall);
  if (!mall.ZoneInfo()->IsAvaliable || StaticData::Data().Profile.GatchaRollNextTime > 0) return;
  Tap("Mall/Place");
  Tap("FreeRoll");
  ReturnToMap();
}

// True means that a step was taken, not that a match was played: an event not yet entered is only
// entered, and its first level is left for a later call.
bool Traveller::TryDungeonLevel() {
  const auto event = OpenDungeonEvent();
  if (!event) return false;
  const auto level = CurrentLevelOf(*event);
  const bool isEntered = event->Status == SpecialEventStatus::InProgress;
  // A part that asks for 5 is missing while he holds 4, unless it has been unlocked already.
  const auto isMissing = [](const auto& part) {
    return !part.second->IsUnlocked && Held(part.second->Parameter) < part.second->Count;
  };
  if (isEntered && (!level || std::ranges::any_of(level->UnlockConditions, isMissing))) return false;

  Tap("DungeonEventButton");
  Tap("DungeonEventPopup/ConfirmButton");
  if (isEntered) {
    // Zones are numbered from 1 and the list from 0, so zone 1 is "Jetty" and zone 8 is
    // "Lighthouse".
    Tap(Format("{0}/Place", ISLE_PLACES[static_cast<int>(level->Zone) - 1]));
    // Read before the tap, because the level's state may change once its button is pressed.
    const bool isLocked = level->State == DungeonLevelState::Locked;
    Tap(Format("DungeonEventZonePopup/Level[{0}]/Button", level->ZoneOrder - 1));
    if (isLocked) {
      HandOverItems(level->UnlockConditions.size());
      Tap("StartMatchButton");
    }
    AwaitMatch();
  }
  ReturnToMap();
  return true;
}

bool Traveller::TryDate() {
  if (Energy() < StaticConsts::MATCH_ENERGY_COST) return false;
  const auto girl = ChooseGirl();
  // Noted before the visit, which may itself complete the first dialog.
  const bool hasMet = girl->IsFirstDialogFinished;
  Tap(Format("Girl{0}", girl->Id));
  Tap(VISIT_BUTTON);
  // A first meeting leads to its date by itself.
  if (hasMet) {
    DevelopPersonality(*girl);
    // Talks only when there is energy over that makes up no whole match. If a match cost 4, he
    // would talk at 18 but not at 16.
    if (Energy() % StaticConsts::MATCH_ENERGY_COST > 0) Talk();
    // Judged only now, because developing her personality may have used up items that the super
    // date asks for.
    if (const auto level = AffordableSuperDate(*girl)) {
      const bool isOpen = level->IsOpen;
      Tap("SuperDateButton/Active");
      // The items are handed over only for a super date that was not open before the tap.
      if (!isOpen) HandOverItems(level->ItemsToUnlock.size());
      Tap("StartMatchButton");
    } else {
      Tap("DateButton/Active");
    }
  }
  AwaitMatch();
  ReturnToMap();
  return true;
}

void Traveller::Talk() {
  Tap("TalkButton/Active");
  // The talk must be seen to begin first, or a menu button that can still be tapped would pass for
  // its end. The answer itself is given by Respond during the second wait.
  RespondUntil([&] { return driver.IsShown("AnswerGroup"); }, "her question");
  RespondUntil([&] { return driver.CanTap("MenuButton") && IsServerIdle(); }, "the talk's end");
}

/// Raises her favourite colour, when he has the items.
void Traveller::DevelopPersonality(const GirlStaticData& girl) {
  // Relies on her having a track for her favourite gem. Its next level is null once the track is
  // finished, and then nothing is tapped.
  const auto track = FindBy(girl.GemUpgrades, &GirlUpgrade::UpgradeType, girl.FavoriteGem);
  const Upgrade* next = FindBy(track->Upgrades, &Upgrade::UpgradeLevel, track->CurrentUpgradeLevel + 1);
  if (!next || Held(next->ItemId) < next->ItemCounts) return;
  Tap("MenuButton");
  Tap("PersonalityTab");
  Tap(EnumName(girl.FavoriteGem) + "Upgrade/UpgradeButton");
  // Returns to the talk screen, where TryDate goes on to look for its buttons.
  Tap("BackButton");
}

void Traveller::HandOverItems(size_t rows) {
  for (size_t row = 0; row < rows; ++row) {
    Tap(Format("ItemToUnlock[{0}]/UnlockItemButton", row));
    // Each row is settled with the server before the next one is tapped.
    driver.WaitUntil(IsServerIdle, "the items to be taken");
  }
}

void Traveller::AwaitMatch() {
  // The count is taken when the wait begins, so with 4 matches on record it ends at the fifth. The
  // match itself is played by Respond, which also deals with whatever comes before it.
  RespondUntil([this, before = matches.size()] { return matches.size() > before; }, "the match");
}

}  // namespace velmora
