// The whole road, from a new profile until every girl and zone is unlocked, played honestly and for nothing.
#include "Traveller.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"

namespace velmora {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;

constexpr int HOURS_AWAY = 8;
/// A longer road would be a grind.
constexpr size_t MAX_MATCHES = 100;

bool IsEverythingUnlocked() {
  const StaticData& data = StaticData::Data();
  return std::ranges::all_of(data.Zones,
                             [](auto& zone) { return zone->IsAvaliable || zone->IsAvailableSoon; }) &&
         std::ranges::none_of(data.Girls, [](auto& girl) { return girl->State == GirlState::Locked; });
}

class JourneyTest : public PlayTest {
 protected:
  /// Plays until the energy is spent, and comes back some hours later, again and again.
  void Travel() {
    Start({.hasAnnouncements = true});
    while (true) {
      for (const auto errand : {&Traveller::ReturnToMap, &Traveller::UnlockZones, &Traveller::CollectIncome,
                                &Traveller::RollFreeGacha, &Traveller::ClaimQuests, &Traveller::BuySkills}) {
        (traveller.*errand)();
        ExpectAgreement();
      }
      if (IsEverythingUnlocked() || HasFailure()) break;
      ASSERT_LT(traveller.Matches().size(), MAX_MATCHES);
      if (!traveller.TryDungeonLevel() && !traveller.TryDate()) ComeBackLater();
    }
    EXPECT_THAT(requestedUrls, Each(Not(HasSubstr("api/store"))));
    Summarize();
  }

  void ComeBackLater() {
    ++options.seed;  // Or every sitting would deal the same boards.
    Quit();
    driver.SkipClock(HOURS_AWAY * 3600);
    Boot();
    WaitUntilLoaded();
    ++sittings;
  }

  /// The hub's counters, the client's records and the saved game all say the same, also after a sync.
  void ExpectAgreement() {
    const localserver::Progress saved = Backend().SavedProgress();
    const StaticData& data = StaticData::Data();
    EXPECT_EQ(driver.TextOf("AddDollarsButton"), ToText(saved.cash));
    EXPECT_EQ(data.Profile.HardCurrency, saved.crystals);
    EXPECT_EQ(data.Profile.Day, saved.day);
    for (const auto& [id, count] : saved.items) EXPECT_EQ(FindById(data.Items, id)->Count, count) << id;
    for (const auto& [id, girl] : saved.girls) {
      EXPECT_EQ(FindById(data.Girls, id)->CurrentDate, girl.hearts) << id;
      EXPECT_EQ(FindById(data.Girls, id)->CurrentSuperDate, girl.stars) << id;
    }
    ExpectInSync();
  }

  /// The share of the dates, or of the dungeon's matches, that was won.
  double WonShare(bool inDungeon) const {
    std::vector<MatchRecord> matches = traveller.Matches();
    std::erase_if(matches, [&](const MatchRecord& match) {
      return (match.Mode == MatchGameMode::DungeonEventGame) != inDungeon;
    });
    return static_cast<double>(std::ranges::count_if(matches, &MatchRecord::IsWon)) / matches.size();
  }

  void Summarize() const {
    const localserver::Progress saved = Backend().SavedProgress();
    std::puts(
        Format("Day {0} after {1} sittings: {2} dates, {3} won, {4} of them repeats; {5} dungeon matches; "
               "{6} cash and {7} crystals left",
               saved.day, sittings, saved.dates_played, saved.dates_won, saved.farm_wins,
               std::ssize(traveller.Matches()) - saved.dates_played, saved.cash, saved.crystals)
            .c_str());
  }

  Traveller traveller{driver};
  int sittings = 1;
};

TEST_F(JourneyTest, ANewPlayerUnlocksEveryGirlAndZone) {
  Travel();
  EXPECT_GT(WonShare(false), 0.7);
  EXPECT_GT(WonShare(true), 0.7);
  CheckScreen("journey_end");
}

}  // namespace
}  // namespace velmora
