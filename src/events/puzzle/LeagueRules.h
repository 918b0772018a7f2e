// The four leagues of the puzzle event, its ranking and its prizes.
#pragma once

#include <array>
#include <string_view>

#include "core/data/EventRecords.h"
#include "core/data/ProfileStaticData.h"
#include "engine/base/Math.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

/// A league; the higher of the four is the better. `Unranked` is that of a place outside the table, and
/// `None` stands where no league has been chosen or announced yet. The values are stored on the device.
enum class RatingType { Unranked = 0, All = 1, Bronze = 2, Silver = 3, Gold = 4, None = 5 };

constexpr RatingType LeagueAbove(RatingType league) { return RatingType{static_cast<int>(league) + 1}; }
constexpr RatingType LeagueBelow(RatingType league) { return RatingType{static_cast<int>(league) - 1}; }

/// The places that a league covers, and how it is presented.
struct LeagueBand {
  RatingType League{};
  int FirstPlace = 0;
  int LastPlace = 0;
  MenuButtonType Tab{};
  /// The first word of its sprites' ids.
  std::string_view Style;
  std::string_view InkHex;
  std::string_view DescriptionKey;
  std::string_view AnalyticsName;

  /// The colour of texts on its background.
  Color Ink() const;
};

/// From the top of the table down.
inline constexpr std::array<LeagueBand, 4> LEAGUE_BANDS{{
    {RatingType::Gold, 1, 3, MenuButtonType::GoldRating, "gold", "#753b17", "puzzle_event_description_gold",
     "gold"},
    {RatingType::Silver, 4, 20, MenuButtonType::SilverRating, "silver", "#3b3b3b",
     "puzzle_event_description_silver", "silver"},
    {RatingType::Bronze, 21, 50, MenuButtonType::BronzeRating, "bronze", "#882f0c",
     "puzzle_event_description_bronze", "bronze"},
    {RatingType::All, 51, 100, MenuButtonType::AllRating, "all", "#0e4c63", "puzzle_event_description_empty",
     "grey"},
}};

/// Null for `Unranked` and `None`.
const LeagueBand* FindBand(RatingType league);
/// Throws for those two.
const LeagueBand& BandOf(RatingType league);
/// A place beyond either end of the table counts to the band at that end.
const LeagueBand& NearestBand(int place);
RatingType GetRatingTypeByPlace(int place);
/// Gold for a tab that is no league's.
RatingType LeagueOfTab(MenuButtonType tab);

/// The round as the player's profile has it.
const ProfilePuzzleEventData& PuzzleEvent();
/// By the device's clock; negative once the round is over.
int PuzzleEventSecondsLeft();

using Ranking = std::vector<ProfilePuzzleEventBotData>;

/// The highest score first; equal scores stay in the server's order.
Ranking RankingOf(const ProfilePuzzleEventData& event);

/// How far the player is behind the last place of the next league up. Nothing in the Gold league, and nothing
/// unless the ranking goes on beyond that place.
std::optional<int> PointsToNextLeague(const ProfilePuzzleEventData& event, const Ranking& ranking);

/// The league that a table shows which is scrolled down by so many rows.
RatingType LeagueAtScroll(float rowsScrolled, bool isTopRowCovered);

/// What a league wins. Empty when the event lists nothing for it.
std::vector<PuzzleEventRangeReward> PrizesOf(const PuzzleEventData& event, RatingType league);

/// One of the event's prizes as a league's tab shows it.
struct LeaguePrize {
  std::shared_ptr<ItemStaticData> Item;
  int Count = 0;
  /// The lowest league that wins the item.
  RatingType ItemLeague{};
};

/// The items that the Gold league wins, the rarest first, with the counts of the selected league.
std::vector<LeaguePrize> PrizeStrip(const PuzzleEventData& event, RatingType selected);

}  // namespace velmora
