/*
 * Answers questions about leagues by searching LEAGUE_BANDS, which links places, tabs and looks.
 * The searches by place rely on the bands running from the top down without gaps. The ranking, the
 * points still needed and the prize strip are computed from the event data passed in, and nothing
 * is kept between calls.
 */
#include "events/puzzle/LeagueRules.h"

#include <algorithm>

#include "core/data/StaticData.h"
#include "core/util/ColorUtil.h"
#include "core/util/TimeUtil.h"

namespace velmora {
namespace {

// An empty result means that the league doesn't win the item, which differs from a listed count of
// 0.
std::optional<int> CountWon(const PuzzleEventData& event, RatingType league, const ItemStaticData& item) {
  for (const PuzzleEventRangeReward& prize : PrizesOf(event, league)) {
    if (prize.Item->Id == item.Id) return prize.Count;
  }
  return std::nullopt;
}

}  // namespace

Color LeagueBand::Ink() const { return ColorUtil::FromHex(Color::White(), InkHex); }

const LeagueBand* FindBand(RatingType league) {
  const auto band = std::ranges::find(LEAGUE_BANDS, league, &LeagueBand::League);
  return band == LEAGUE_BANDS.end() ? nullptr : &*band;
}

const LeagueBand& BandOf(RatingType league) {
  if (const LeagueBand* band = FindBand(league)) return *band;
  throw std::out_of_range("That league has no places");
}

const LeagueBand& NearestBand(int place) {
  for (const LeagueBand& band : LEAGUE_BANDS) {
    // The first band whose end isn't passed wins, so 20 is Silver and 21 is Bronze. Places of 0
    // and below stop at Gold.
    if (place <= band.LastPlace) return band;
  }
  return LEAGUE_BANDS.back();
}

RatingType GetRatingTypeByPlace(int place) {
  const LeagueBand& band = NearestBand(place);
  // NearestBand also answers for places outside the table, so both ends are checked: 0 and 101
  // become Unranked.
  return band.FirstPlace <= place && place <= band.LastPlace ? band.League : RatingType::Unranked;
}

RatingType LeagueOfTab(MenuButtonType tab) {
  const auto band = std::ranges::find(LEAGUE_BANDS, tab, &LeagueBand::Tab);
  return band == LEAGUE_BANDS.end() ? RatingType::Gold : band->League;
}

const ProfilePuzzleEventData& PuzzleEvent() { return StaticData::Data().Profile.PuzzleEventData; }

int PuzzleEventSecondsLeft() { return PuzzleEvent().UTCEndTime - DateDimeUtil::UnixNow(); }

Ranking RankingOf(const ProfilePuzzleEventData& event) {
  Ranking ranking;
  for (const auto& [id, entry] : event.rating) ranking.push_back(entry);
  std::ranges::stable_sort(ranking, std::greater(), &ProfilePuzzleEventBotData::score);
  return ranking;
}

std::optional<int> PointsToNextLeague(const ProfilePuzzleEventData& event, const Ranking& ranking) {
  // Above Gold comes None, which has no band, so the result is empty. Unranked leads to All.
  const LeagueBand* next = FindBand(LeagueAbove(GetRatingTypeByPlace(event.place)));
  if (!next || std::ssize(ranking) <= next->LastPlace) return std::nullopt;
  // At place 30 the next league is Silver, whose last place is 20. The ranking needs at least 21
  // entries, and index 19 is read: 500 there against the player's 420 gives 80.
  return ranking[next->LastPlace - 1].score - event.playerScore.score;
}

RatingType LeagueAtScroll(float rowsScrolled, bool isTopRowCovered) {
  // Scrolled by 2.4 rows, 2 are gone and place 3 is still Gold. If the top row is covered, 3 count
  // as gone and place 4 gives Silver.
  const int rowsGone = static_cast<int>(std::floor(rowsScrolled)) + (isTopRowCovered ? 1 : 0);
  return NearestBand(rowsGone + 1).League;
}

std::vector<PuzzleEventRangeReward> PrizesOf(const PuzzleEventData& event, RatingType league) {
  // Rewards are keyed by a league's first place: 1, 4, 21 or 51. Unranked and None throw in
  // BandOf.
  const auto* prizes = event.Rewards.Find(BandOf(league).FirstPlace);
  return prizes ? *prizes : std::vector<PuzzleEventRangeReward>();
}

std::vector<LeaguePrize> PrizeStrip(const PuzzleEventData& event, RatingType selected) {
  std::vector<LeaguePrize> strip;
  for (const PuzzleEventRangeReward& gold : PrizesOf(event, RatingType::Gold)) {
    const std::optional<int> silver = CountWon(event, RatingType::Silver, *gold.Item);
    const std::optional<int> bronze = CountWon(event, RatingType::Bronze, *gold.Item);

    LeaguePrize prize{.Item = gold.Item, .Count = gold.Count, .ItemLeague = RatingType::Gold};
    if (silver) prize.ItemLeague = RatingType::Silver;
    // Checked after Silver, so that the lowest winning league remains.
    if (bronze) prize.ItemLeague = RatingType::Bronze;
    if (silver && selected == RatingType::Silver) prize.Count = *silver;
    // The comparison takes in All as well. With counts of 10, 5 and 2 for Gold, Silver and Bronze,
    // the All tab shows 2. A league that doesn't win the item leaves Gold's count.
    if (bronze && selected <= RatingType::Bronze) prize.Count = *bronze;
    strip.push_back(std::move(prize));
  }
  // Items that only Gold wins come first, and ties keep the event's order.
  std::ranges::stable_sort(strip, std::greater(), &LeaguePrize::ItemLeague);
  return strip;
}

}  // namespace velmora
