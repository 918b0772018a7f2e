/*
 * Checks the board's arithmetic against numbers worked out by hand: where hexagonal cells lie,
 * what a gem scores and which gem a roll draws. The geometry and draw tests call plain functions.
 * The scoring tests share a fixture whose rules look at its girl and skills, so a test changes
 * those records step by step and asks for the score again, with earlier changes still in force.
 */
#include <gmock/gmock.h>

#include "core/data/GirlRecords.h"
#include "match3/board/GemDraw.h"
#include "match3/board/HexGrid.h"
#include "match3/board/Scoring.h"

namespace velmora {
namespace {

using enum GemLocation;

// An odd column sits half a cell higher, so its upper right neighbour is one row up, from {3, 0}
// to {4, -1}, while an even column's is in the same row.
TEST(HexGridTest, OddColumnsStandHigher) {
  EXPECT_EQ(NeighbourOf({3, 0}, RightTop), (CellKey{4, -1}));
  EXPECT_EQ(NeighbourOf({3, 0}, RightBot), (CellKey{4, 0}));
  EXPECT_EQ(NeighbourOf({3, 0}, LeftBot), (CellKey{2, 0}));
  EXPECT_EQ(NeighbourOf({2, 0}, RightTop), (CellKey{3, 0}));
  EXPECT_EQ(NeighbourOf({2, 0}, RightBot), (CellKey{3, 1}));
  EXPECT_EQ(NeighbourOf({0, 4}, LeftTop), (CellKey{-1, 4}));
  EXPECT_EQ(CubePositionOf({3, 2}), (CubePosition{3, -3, 0}));
  EXPECT_EQ(GetNextPosition({3, -3, 0}, Top), CubePositionOf({3, 1}));
  // Rows go downwards: 3 x 138 = 414 across, and -2 x 160 + 80 for the odd column's half cell =
  // -240.
  EXPECT_EQ(PlaceOf({3, 2}, {138, 160}), (Vec2{414, -240}));
}

class ScoringTest : public testing::Test {
 protected:
  ScoringTest() {
    girl.FavoriteGem = GemType::Red;
    girl.UnfavoriteGem = GemType::Green;
    for (const GemType type : {GemType::Red, GemType::Green, GemType::Blue})
      girl.GemUpgrades.push_back(Share(GirlUpgrade{type, 0, {{.UpgradeLevel = 1, .ScoreFactor = 1.3f}}}));
    for (int type = 1; type <= 7; ++type)
      skills.push_back(Share(UserSkillStaticData{.Type = UserSkillType(type)}));
  }

  void Learn(UserSkillType type, float multiplier, float extra = 0) {
    UserSkillStaticData& skill = *FindBy(skills, &UserSkillStaticData::Type, type);
    skill.CurrentUpgrade = 1;
    skill.Upgrades = {{.Level = 1, .ScoreMultiplyer = multiplier, .ExtraModifier = extra}};
  }
  std::optional<int> Score(GemType type, int value = 15) const {
    return ColorGemScore({.Type = type, .BaseValue = value}, rules);
  }

  GirlStaticData girl;
  Records<UserSkillStaticData> skills;
  // Built before the constructor's body fills girl and skills, so it has to refer to them instead
  // of copying.
  ScoreRules rules{girl, skills};
};

TEST_F(ScoringTest, HerTasteDoublesAndHalves) {
  EXPECT_EQ(Score(GemType::Blue), 15);
  EXPECT_EQ(Score(GemType::Red), 30);
  EXPECT_EQ(Score(GemType::Green), 7);
  rules.SelectedPowerUps = PowerUpType::DisableUnfavoriteGem | PowerUpType::Compliment;
  EXPECT_EQ(Score(GemType::Green), 15);
}

// Her taste makes 30 of the 15, and the shares are taken from that 30 and cut one by one: 25% is
// 7.5, so 7, and a passion level's 75% is 22.5, so 22. The compliment doubles the 30 but not the
// shares. At level 3 the learnt 85% counts three times, 76.5, so 76.
TEST_F(ScoringTest, EveryBonusIsAShareOfTheBaseAndCutByItself) {
  Learn(UserSkillType::Red, 25);
  EXPECT_EQ(Score(GemType::Red), 30 + 7);
  // In single precision 1.3 - 1 is a little less than 0.3.
  girl.GemUpgrades[0]->CurrentUpgradeLevel = 1;
  EXPECT_EQ(Score(GemType::Red), 30 + 7 + 8);
  rules.PassionLevel = 1;
  EXPECT_EQ(Score(GemType::Red), 30 + 7 + 8 + 22);
  rules.IsComplimented = true;
  EXPECT_EQ(Score(GemType::Red), 60 + 7 + 8 + 22);
  Learn(UserSkillType::Orgasm, 250);
  Learn(UserSkillType::Passion, 85);
  rules.PassionLevel = 3;
  EXPECT_EQ(Score(GemType::Red), 120 + 7 + 8 + 76);
}

TEST_F(ScoringTest, MissingRecordsScoreNothing) {
  EXPECT_EQ(Score(GemType::Purple), std::nullopt);
  rules.PassionLevel = 2;
  // Red has no score without its skill record. Blue keeps its 15 without a Passion record, as the
  // passion bonus is just left out.
  std::erase_if(skills, [](const auto& skill) { return skill->Type != UserSkillType::Blue; });
  EXPECT_EQ(Score(GemType::Red), std::nullopt);
  EXPECT_EQ(Score(GemType::Blue), 15);
}

TEST_F(ScoringTest, FlirtRaisesPickUpsButNotTheRainbowGem) {
  Learn(UserSkillType::Flirt, 50, 15);
  rules.PassionLevel = 1;
  rules.IsComplimented = true;
  EXPECT_EQ(PickUpScore({.Type = GemType::PowerUp250Points, .BaseValue = 250}, rules), 250 + 37 + 187);
  EXPECT_EQ(RainbowGemScore({.Type = GemType::PowerUpRainbowGem, .BaseValue = 50}, rules), 50 + 37);
}

TEST_F(ScoringTest, PassionStopsAtItsLimit) {
  EXPECT_TRUE(CanRaisePassion({.Level = 2, .ToNextLevel = 24}, 23, 2, skills));
  EXPECT_FALSE(CanRaisePassion({.Level = 2, .ToNextLevel = 24}, 24, 2, skills));
  EXPECT_FALSE(CanRaisePassion({.Level = 3, .ToNextLevel = 36}, 24, 2, skills));
  EXPECT_FALSE(CanRaisePassion({}, 0, 2, skills));
  // The extra 1.9 is cut to 1, which moves the limit from 2 to 3: level 3 passes now and level 4
  // does not.
  Learn(UserSkillType::Passion, 85, 1.9f);
  EXPECT_TRUE(CanRaisePassion({.Level = 3, .ToNextLevel = 36}, 24, 2, skills));
  EXPECT_FALSE(CanRaisePassion({.Level = 4, .ToNextLevel = 50}, 36, 2, skills));
}

// The weights 10, 20, 4 and 30 end at 10, 30, 34 and 64. A roll takes the first gem whose end lies
// above it, so 29 gives index 1 and 30 gives index 2.
TEST(GemDrawTest, RollsFallIntoTheWeightsOfWhatMayBeDrawn) {
  const Records<Gem> gems{Share(Gem{.Type = GemType::Red, .Weight = 10}),
                          Share(Gem{.Type = GemType::RemoveTurn, .Weight = 20}),
                          Share(Gem{.Type = GemType::PowerUp250Points, .Weight = 4}),
                          Share(Gem{.Type = GemType::Blue, .Weight = 30})};
  for (const auto [roll, index] :
       {std::pair{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {33, 2}, {34, 3}, {63, 3}})
    EXPECT_EQ(GemForRoll(gems, {}, roll), gems[index]) << roll;
  EXPECT_EQ(GemForRoll(gems, {.WithTurnGems = false}, 10), gems[2]);
  // Flirt raises the weight of the point pick-up alone: 64 + half of 4 = 66.
  EXPECT_EQ(TotalDrawWeight(gems, {.FlirtPercent = 50}), 66);
  EXPECT_EQ(TotalDrawWeight(gems, {.WithPointPickUps = false, .FlirtPercent = 50}), 60);
  EXPECT_EQ(TotalDrawWeight(gems, {.PowerUpsOnField = PowerUpType::PowerUp250Points}), 60);
  EXPECT_EQ(TotalDrawWeight(gems, {.PowerUpsOnField = PowerUpType::PowerUp500Points}), 64);
  EXPECT_EQ(GemForRoll({Share(Gem{.Type = GemType::Red})}, {}, 0), nullptr);
}

}  // namespace
}  // namespace velmora
