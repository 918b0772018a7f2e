/*
 * Turns the content and the player's progress into the numbers and gems of one match, without
 * writing to the records it is given. Gems are handed out as copies, so a weight changed for one
 * match does not reach the shared content. Chance enters only through the random source that the
 * caller passes. Gaps in the content are tolerated: a missing date yields no goal, a missing gem
 * is left out and a missing skill adds nothing.
 */
#include "match3/flow/MatchRules.h"

#include <algorithm>
#include <cmath>

#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/util/Numbers.h"
#include "engine/base/Random.h"
#include "match3/board/GemKinds.h"
#include "match3/board/Scoring.h"

namespace velmora {
namespace {

// Applied before the conversion to int, so large win and farm counts cannot push the goal without
// bound.
constexpr float MAX_DATE_GOAL = 100000;
// Keeps a level from becoming free after many failures, when its share nears zero.
constexpr int MIN_DUNGEON_GOAL = 10;
/// The dates that a player has had before gems can give and take moves.
constexpr int DATES_BEFORE_MOVE_GEMS = 2;

/// A type that the content lacks is left out.
Records<Gem> CopiesOf(const StaticData& data, std::initializer_list<GemType> types) {
  Records<Gem> copies;
  for (const GemType type : types) {
    if (const auto gem = FindBy(data.Gems, &Gem::Type, type)) copies.push_back(gem->Copy());
  }
  return copies;
}

std::shared_ptr<Gem> CopyNeutralGem(const StaticData& data, const GirlStaticData& girl,
                                    RandomSource& random) {
  // The list is copied so that erasing leaves the content's own list whole. Its entries are still
  // shared, which is why the picked gem is copied as well.
  Records<Gem> neutral = data.Gems;
  std::erase_if(neutral, [&](const std::shared_ptr<Gem>& gem) {
    return !IsColorGem(gem->Type) || gem->Type == girl.FavoriteGem || gem->Type == girl.UnfavoriteGem;
  });
  // Null when no colour remains besides the two she likes and dislikes.
  return neutral.empty() ? nullptr : random.Pick(neutral)->Copy();
}

// Looks at every girl, so progress with one raises the goals of the others too.
int HighestSuperDate(const StaticData& data) {
  int highest = 0;
  for (const auto& girl : data.Girls) highest = std::max(highest, girl->CurrentSuperDate);
  return highest;
}

int BasePoints(const std::string& titleKey) {
  if (titleKey == "power_up_0") return StaticConsts::POWER_UP_0_POINTS;
  if (titleKey == "power_up_1") return StaticConsts::POWER_UP_1_POINTS;
  if (titleKey == "power_up_2") return StaticConsts::POWER_UP_2_POINTS;
  // A title key not named here is worth 0 points.
  return titleKey == "ads_power_up" ? StaticConsts::ADS_POWER_UP_POINTS : 0;
}

}  // namespace

std::optional<int> DateGoal(const StaticData& data, const GirlStaticData& girl, MatchGameMode mode) {
  // A super date lies beyond the ordinary ones. With CurrentDate 5 and CurrentSuperDate 2, a super
  // date looks up level 8 and an ordinary date level 5.
  const int level = girl.CurrentDate + (mode == MatchGameMode::SuperGame ? girl.CurrentSuperDate + 1 : 0);
  const DateData* date = FindBy(girl.DateData, &DateData::Level, level);
  if (!date) return std::nullopt;
  // The fixed goal skips all modifiers below, but the date must still exist, since that is checked
  // first.
  if (!data.Profile.IsFirstScenarioComplete) return StaticConsts::FIRST_GAME_GOAL;

  // The order of these steps decides how the result is rounded.
  const auto gifts = std::ranges::count_if(girl.Gifts, [](const auto& gift) { return gift->Owned; });
  // What is added before GirlModifier is scaled by it, and what comes after is not. A base of 1000
  // with 60 for wins and 20 for farming, times 1.5, makes 1620; 100 for super dates and 20 for
  // gifts then give 1740.
  float goal = static_cast<float>(date->GoalScore);
  goal += data.Consts.SuccessfullDateModifier * static_cast<float>(data.Profile.MatchWinWithoutFarmCount);
  goal += data.Consts.FarmCountModifier * static_cast<float>(data.Profile.FarmCount);
  goal *= girl.GirlModifier;
  goal += data.Consts.SuccessfullSuperDateLevelModifier * static_cast<float>(HighestSuperDate(data));
  goal += girl.GiftModifier * static_cast<float>(gifts);
  return TruncateToInt(std::min(goal, MAX_DATE_GOAL));
}

int DungeonGoal(const DungeonEventInfo& event, const DungeonEventLevel& level) {
  // Each failure multiplies the share again. With a FailModifier of 0.5 and a Score of 200, two
  // failures ask for 50; five would ask for 6 and are raised to 10.
  const float share = std::pow(1 - event.FailModifier, static_cast<float>(event.FailCount));
  return std::max(TruncateToInt(share * static_cast<float>(level.Score)), MIN_DUNGEON_GOAL);
}

int StartingMoves(const StaticData& data) {
  const UserSkillUpgrade* upgrade = SkillUpgrade(data.UserSkills, UserSkillType::Moves);
  // ScoreMultiplyer serves here as a number of moves to add, not as a factor: 20 turns and a value
  // of 3 give 23. A fraction is cut off.
  return data.Match3Data.MaxTurns + (upgrade ? TruncateToInt(upgrade->ScoreMultiplyer) : 0);
}

Records<Gem> DateGems(const StaticData& data, const GirlStaticData& girl, MatchGameMode mode,
                      RandomSource& random) {
  Records<Gem> gems = CopiesOf(data, {girl.FavoriteGem, girl.UnfavoriteGem});
  const std::shared_ptr<Gem> neutral = CopyNeutralGem(data, girl, random);
  if (const auto heart = FindBy(data.Gems, &Gem::Type, GemType::Heart)) {
    if (mode != MatchGameMode::SuperGame) {
      gems.push_back(heart->Copy());
    } else if (neutral) {
      // A heart of weight 5 and a colour of weight 10 make a colour of 15, so the total weight
      // stays as it would be with hearts. Only this match's copy changes.
      neutral->Weight += heart->Weight;
    }
  }
  if (neutral) gems.push_back(neutral);
  return gems;
}

Records<Gem> ExtraMoveGems(const StaticData& data, MatchGameMode mode) {
  const bool isDate = mode != MatchGameMode::SuperGame && mode != MatchGameMode::DungeonEventGame;
  // Counts of 0 and 1 give an empty list; from 2 on both gems join.
  if (!isDate || data.Profile.CurrentDateCount < DATES_BEFORE_MOVE_GEMS) return {};
  return CopiesOf(data, {GemType::AdditionalTurn, GemType::RemoveTurn});
}

Records<Gem> DungeonGems(const StaticData& data) {
  return CopiesOf(data, {GemType::Red, GemType::Blue, GemType::Green, GemType::Purple});
}

bool IsPowerUpUsable(const ItemStaticData& item, MatchGameMode mode) {
  // The second line compares two yes-or-no answers: a SuperDate item fits only a super date, and
  // any other limited item fits only the remaining modes, dungeon levels among them.
  return item.PowerUpUsage == PowerUpUsageType::All ||
         (item.PowerUpUsage == PowerUpUsageType::SuperDate) == (mode == MatchGameMode::SuperGame);
}

float PowerUpPoints(const ItemStaticData& item, const UserSkillStaticData& flirt) {
  const auto points = static_cast<float>(BasePoints(item.TitleKey));
  const UserSkillUpgrade* upgrade = flirt.CurrentUpgradeLevel();
  // A modifier of 1 stands for none.
  if (!upgrade || upgrade->ExtraModifier == 1) return points;
  // The modifier is a percentage on top: 100 points with a modifier of 20 become 120. Without the
  // test above, a modifier of 1 would add one percent.
  return points * (upgrade->ExtraModifier / 100 + 1);
}

}  // namespace velmora
