#include <gmock/gmock.h>

#include <random>

#include "engine/tween/Curve.h"
#include "match3/screen/FlyOuts.h"

namespace velmora {
namespace {

/// The way round the words as the rule reads, the slow way: every curve, nearest first, each sampled box of
/// it against every word.
std::optional<Vec2> PlainWayRoundWords(Vec2 from, Vec2 to, const Rect& look, const std::vector<Rect>& words) {
  const Vec2 usual = from + (to - from) * Vec2{0.75f, 0.5f};
  const auto isClear = [&](Vec2 middle) {
    const tween::Curve curve({from, middle, to});
    const std::vector<Vec2>& points = curve.Samples();
    for (size_t line = 1; line < points.size(); ++line) {
      for (int step = 0; step < 4; ++step) {
        const Vec2 point = Lerp(points[line - 1], points[line], static_cast<float>(step) / 4);
        const Rect box{point + look.min, point + look.max};
        if (std::ranges::any_of(words, [&](const Rect& word) { return !box.Intersect(word).IsEmpty(); }))
          return false;
      }
    }
    return true;
  };
  std::vector<Vec2> middles;
  for (float rise = -12; rise <= 4; ++rise) {
    for (float across = -10; across <= 10; across += 0.5f) middles.push_back(usual + Vec2{across, rise});
  }
  std::ranges::stable_sort(middles, {}, [&](Vec2 middle) { return (middle - usual).Length(); });
  const auto clear = std::ranges::find_if(middles, isClear);
  if (clear == middles.end()) return std::nullopt;
  return *clear;
}

/// A number that bursts low on the board and flies to the score in the bar above, in world units.
constexpr Vec2 BURST{-3.2f, -4.1f};
constexpr Vec2 SCORE{4.6f, 10.3f};
constexpr Rect NUMBER{{-0.6f, -0.3f}, {0.6f, 0.3f}};

TEST(FlightTest, GoesTheUsualWayUnlessWordsLieOnItAndHandsOverWhenThereIsNoWayRound) {
  const Vec2 usual = BURST + (SCORE - BURST) * Vec2{0.75f, 0.5f};
  EXPECT_EQ(WayRoundWords(BURST, SCORE, NUMBER, {}), usual);
  const std::vector<Rect> aside{{{-12, -12}, {-11, -11}}};
  EXPECT_EQ(WayRoundWords(BURST, SCORE, NUMBER, aside), usual);

  const std::vector<Rect> onTheWay{{{1.5f, 2.5f}, {4.5f, 3.5f}}};
  const std::optional<Vec2> round = WayRoundWords(BURST, SCORE, NUMBER, onTheWay);
  ASSERT_TRUE(round);
  EXPECT_NE(*round, usual);
  EXPECT_EQ(round, PlainWayRoundWords(BURST, SCORE, NUMBER, onTheWay));

  // Words over the place where it bursts, or round its counter, leave no way.
  const std::vector<Rect> overTheBurst{{{-4, -4.5f}, {-2, -3.5f}}};
  EXPECT_EQ(WayRoundWords(BURST, SCORE, NUMBER, overTheBurst), std::nullopt);
  const std::vector<Rect> roundTheScore{{{-20, 9}, {20, 9.8f}}};
  EXPECT_EQ(WayRoundWords(BURST, SCORE, NUMBER, roundTheScore), std::nullopt);
}

TEST(FlightTest, FindsTheSameWayAsEveryCurveTriedAgainstEveryWord) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-13, 13), y(-13, 13), width(0.2f, 8), height(0.2f, 1.5f);
  int detours = 0, none = 0;
  for (int layout = 0; layout < 300; ++layout) {
    const Vec2 from{x(random), y(random)}, to{x(random), y(random)};
    std::vector<Rect> words;
    for (int count = std::uniform_int_distribution(1, 40)(random); count > 0; --count) {
      const Vec2 corner{x(random), y(random)};
      words.push_back({corner, corner + Vec2{width(random), height(random)}});
    }
    const std::optional<Vec2> way = WayRoundWords(from, to, NUMBER, words);
    ASSERT_EQ(way, PlainWayRoundWords(from, to, NUMBER, words)) << "layout " << layout;
    if (!way)
      ++none;
    else if (*way != from + (to - from) * Vec2{0.75f, 0.5f})
      ++detours;
  }
  // The layouts try all three outcomes, many times each.
  EXPECT_GT(detours, 30);
  EXPECT_GT(none, 30);
}

}  // namespace
}  // namespace velmora
