/*
 * Checks the rules that set up a match: its goal, its number of moves, the gems that may fall and
 * the power-ups that may be used. The fixture holds seven gem records and a girl at date level 5
 * with goals for three levels. A test changes these records, calls a rule with a game mode and
 * compares the result. The random source has a fixed seed, so the drawn gems repeat from run to
 * run.
 */
#include "match3/flow/MatchRules.h"

#include <gmock/gmock.h>

#include <set>

#include "core/data/StaticData.h"
#include "engine/base/Random.h"

namespace velmora {
namespace {

using enum MatchGameMode;
using testing::ElementsAre;

class MatchRulesTest : public testing::Test {
 protected:
  MatchRulesTest() {
    // A weight is ten times the type's number, so a test can tell from it which gem it came from.
    for (int type = 1; type <= 7; ++type)
      data.Gems.push_back(Share(Gem{.Type = GemType(type), .Weight = type * 10}));
    girl.FavoriteGem = GemType::Blue;
    girl.UnfavoriteGem = GemType::Red;
    girl.GirlModifier = 1;
    girl.CurrentDate = 5;
    girl.DateData = {{5, 1000}, {6, 2000}, {7, 3000}};
  }

  static std::vector<GemType> Types(const Records<Gem>& gems) {
    std::vector<GemType> types;
    for (const auto& gem : gems) types.push_back(gem->Type);
    return types;
  }

  StaticData data;
  GirlStaticData girl;
  RandomSource random{1};
};

// The sum below takes 3 wins at 12.5, a FarmCount of 2 at 3 and two owned gifts at 20.25.
// GirlModifier multiplies the level's score with the first two; the rest is added after it, and
// the fraction is cut.
TEST_F(MatchRulesTest, TheGoalGrowsWithWinsRepeatsStarsAndGifts) {
  data.Consts = {
      .SuccessfullDateModifier = 12.5f, .SuccessfullSuperDateLevelModifier = 100, .FarmCountModifier = 3};
  data.Profile.MatchWinWithoutFarmCount = 3;
  data.Profile.FarmCount = 2;
  data.Girls = {Share(GirlStaticData{.CurrentSuperDate = 2}), Share(GirlStaticData{.CurrentSuperDate = 1})};
  girl.GirlModifier = 1.25f;
  girl.GiftModifier = 20.25f;
  girl.Gifts = {Share(GiftStaticData{.Owned = true}), Share(GiftStaticData{}),
                Share(GiftStaticData{.Owned = true})};
  // (1000 + 37.5 + 6) x 1.25 + 200 + 40.5 = 1544.875
  EXPECT_EQ(DateGoal(data, girl, Game), 1544);

  // So large a factor shows the ceiling of 100000. It stays set for the first game, whose 700
  // therefore does not depend on it.
  girl.GirlModifier = 1e9f;
  EXPECT_EQ(DateGoal(data, girl, Game), 100000);
  data.Profile.IsFirstScenarioComplete = false;
  EXPECT_EQ(DateGoal(data, girl, FirstGame), 700);
}

TEST_F(MatchRulesTest, TheGoalIsWorkedOutInSinglePrecision) {
  girl.GirlModifier = 0.9f;  // In double precision the product stays just below 900.
  EXPECT_EQ(DateGoal(data, girl, Game), 900);
}

// She is at date level 5, so super date 0 takes the goal of level 6 and super date 1 that of level
// 7. Level 8 has no entry, which gives no goal instead of repeating the last one.
TEST_F(MatchRulesTest, SuperDatesGoOnFromTheLastDateLevel) {
  EXPECT_EQ(DateGoal(data, girl, SuperGame), 2000);
  girl.CurrentSuperDate = 1;
  EXPECT_EQ(DateGoal(data, girl, SuperGame), 3000);
  EXPECT_EQ(DateGoal(data, girl, Game), 1000);
  girl.CurrentSuperDate = 2;
  EXPECT_EQ(DateGoal(data, girl, SuperGame), std::nullopt);
}

// A failure halves the 100: three give 12.5, cut to 12, and four give 6.25, which is raised to 10.
TEST_F(MatchRulesTest, FailuresLowerADungeonGoalDownToTen) {
  for (const auto& [failures, goal] : {std::pair{0, 100}, {3, 12}, {4, 10}}) {
    EXPECT_EQ(DungeonGoal({.FailModifier = 0.5f, .FailCount = failures}, {.Score = 100}), goal);
  }
}

TEST_F(MatchRulesTest, TheMovesSkillAddsWholeMoves) {
  data.Match3Data.MaxTurns = 15;
  data.UserSkills = {Share(UserSkillStaticData{.Type = UserSkillType::Moves,
                                               .Upgrades = {{.Level = 1, .ScoreMultiplyer = 2.9f}}})};
  EXPECT_EQ(StartingMoves(data), 15);
  // 15 + 2.9 is cut to 17, not rounded to 18.
  data.UserSkills[0]->CurrentUpgrade = 1;
  EXPECT_EQ(StartingMoves(data), 17);
}

TEST_F(MatchRulesTest, ADateHasHerTwoGemsHeartsAndOneOtherColour) {
  std::set<GemType> others;
  for (int round = 0; round < 20; ++round) {
    const std::vector<GemType> types = Types(DateGems(data, girl, Game, random));
    ASSERT_THAT(types, ElementsAre(GemType::Blue, GemType::Red, GemType::Heart, testing::_));
    // The fourth gem is random, so 20 rounds collect what turns up. The set sorts it, which lets
    // ElementsAre name a fixed order.
    others.insert(types[3]);
  }
  EXPECT_THAT(others, ElementsAre(GemType::Green, GemType::Purple));
}

TEST_F(MatchRulesTest, InASuperDateTheOtherColourTakesTheHeartsWeight) {
  const Records<Gem> gems = DateGems(data, girl, SuperGame, random);
  ASSERT_EQ(gems.size(), 3u);
  const int own = static_cast<int>(gems[2]->Type) * 10;
  EXPECT_EQ(gems[2]->Weight, own + 50);
  // The heavier gem has to be a copy: were the record in the data changed, its weight would grow
  // again with the next super date.
  EXPECT_EQ(FindBy(data.Gems, &Gem::Type, gems[2]->Type)->Weight, own);
}

TEST_F(MatchRulesTest, MoveGemsJoinDatesFromTheThirdOn) {
  data.Profile.CurrentDateCount = 1;
  EXPECT_TRUE(ExtraMoveGems(data, Game).empty());
  data.Profile.CurrentDateCount = 2;
  EXPECT_THAT(Types(ExtraMoveGems(data, Tutorial)),
              ElementsAre(GemType::AdditionalTurn, GemType::RemoveTurn));
  EXPECT_TRUE(ExtraMoveGems(data, SuperGame).empty());
}

TEST_F(MatchRulesTest, PowerUpsSuitTheirKindOfDate) {
  using Usage = PowerUpUsageType;
  for (const auto& [usage, inDate, inSuperDate] : {std::tuple{Usage::All, true, true},
                                                   {Usage::None, true, false},
                                                   {Usage::Date, true, false},
                                                   {Usage::SuperDate, false, true}}) {
    EXPECT_EQ(IsPowerUpUsable({.PowerUpUsage = usage}, FirstGame), inDate);
    EXPECT_EQ(IsPowerUpUsable({.PowerUpUsage = usage}, SuperGame), inSuperDate);
  }
}

// 20 adds a fifth to 500, while 1 adds nothing: taken as 1% it would give 505.
TEST_F(MatchRulesTest, FlirtRaisesThePromisedPoints) {
  for (const auto& [modifier, points] : {std::pair{20.f, 600.f}, {1.f, 500.f}}) {
    EXPECT_FLOAT_EQ(PowerUpPoints({.TitleKey = "power_up_1"}, {.Upgrades = {{.ExtraModifier = modifier}}}),
                    points);
  }
}

}  // namespace
}  // namespace velmora
