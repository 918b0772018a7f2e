/*
 * Checks the league arithmetic on plain values, without starting the game: place to league, scroll
 * offset to league, points to the next league and the strip of prizes. The bands pinned down by
 * the first test, 1–3, 4–20, 21–50 and 51–100, explain the numbers expected in the other three.
 */
#include <gmock/gmock.h>

#include "events/puzzle/LeagueRules.h"

namespace velmora {
namespace {

using enum RatingType;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(LeagueRules, PlacesFallIntoBands) {
  const std::pair<int, RatingType> cases[] = {{0, Unranked}, {1, Gold},      {3, Gold},    {4, Silver},
                                              {20, Silver},  {21, Bronze},   {50, Bronze}, {51, All},
                                              {100, All},    {101, Unranked}};
  for (const auto& [place, league] : cases) EXPECT_EQ(GetRatingTypeByPlace(place), league) << place;
}

// The offset counts rows from zero, so 2.9 still shows place 3. A pinned row hides one more:
// offset 2 with it starts at place 4, which is Silver.
TEST(LeagueRules, TheScrollCountsARowUnderThePinnedOneAsGone) {
  EXPECT_EQ(LeagueAtScroll(-0.5f, false), Gold);
  EXPECT_EQ(LeagueAtScroll(2.9f, false), Gold);
  EXPECT_EQ(LeagueAtScroll(3, false), Silver);
  EXPECT_EQ(LeagueAtScroll(2, true), Silver);
  EXPECT_EQ(LeagueAtScroll(49.5f, false), Bronze);
  EXPECT_EQ(LeagueAtScroll(49.5f, true), All);
}

TEST(LeagueRules, TheHintMeasuresToTheLastPlaceOfTheNextLeague) {
  struct Case {
    int entries, place;
    std::optional<int> needed;
  };
  // Place p scores 2000 - 10p, so from place 30 the gap to place 20, the last of Silver, is 1800 -
  // 1700 = 100. Gold has no league above it and yields nothing.
  const Case cases[] = {{100, 2, {}},    {100, 4, 10},   {100, 30, 100},
                        {100, 100, 500}, {110, 105, 50}, {50, 51, {}}};
  for (const auto& [entries, place, needed] : cases) {
    ProfilePuzzleEventData event{.playerScore = {.score = 2000 - 10 * place}, .place = place};
    for (int id = entries; id >= 1; --id) event.rating[id] = {.id = id, .score = 2000 - 10 * id};
    EXPECT_EQ(PointsToNextLeague(event, RankingOf(event)), needed) << place;
  }
}

TEST(LeagueRules, TheStripShowsGoldsItemsRarestFirstWithTheTabsCounts) {
  const auto prize = [](int item, int count) {
    return PuzzleEventRangeReward{.Count = count, .Item = Share(ItemStaticData{.Id = item})};
  };
  PuzzleEventData event;
  event.Rewards[1] = {prize(1, 30), prize(2, 31), prize(3, 32), prize(4, 33)};
  event.Rewards[4] = {prize(1, 20), prize(3, 22), prize(9, 29)};
  event.Rewards[21] = {prize(1, 10), prize(2, 11)};
  const auto strip = [&](RatingType tab) {
    std::vector<std::pair<RatingType, int>> cells;
    for (const LeaguePrize& cell : PrizeStrip(event, tab)) cells.emplace_back(cell.ItemLeague, cell.Count);
    return cells;
  };
  const auto has = [](int silverItem, int first, int second) {
    return ElementsAre(FieldsAre(Gold, 33), FieldsAre(Silver, silverItem), FieldsAre(Bronze, first),
                       FieldsAre(Bronze, second));
  };
  // Items 4, 3, 1 and 2 appear in that order, each under the lowest league that gives it. A tab
  // whose league lacks an item falls back to Gold's count: Silver has no item 2, hence 31. Item 9
  // is not in Gold and is left out.
  EXPECT_THAT(strip(Gold), has(32, 30, 31));
  EXPECT_THAT(strip(Silver), has(22, 20, 31));
  EXPECT_THAT(strip(Bronze), has(32, 10, 11));
  EXPECT_THAT(strip(All), has(32, 10, 11));

  event.Rewards.erase(1);
  EXPECT_TRUE(strip(Gold).empty());
}

}  // namespace
}  // namespace velmora
