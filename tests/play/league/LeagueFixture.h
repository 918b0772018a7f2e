#pragma once

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Screen.h"
#include "events/puzzle/LeagueRules.h"
#include "localserver/game/League.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

/// The town with the puzzle event running.
class LeagueFixture : public PlayTest {
 protected:
  static constexpr int EVENT = 1;

  /// Gives the player the score that takes this place.
  static void Rank(localserver::Player& player, int place) {
    const auto round = player.RoundOf(localserver::HappeningKind::PuzzleEvent, EVENT);
    auto rivals = Rivals(player.content.Numbers.league, player.progress.league.seed, round, player.now);
    std::ranges::sort(rivals, std::greater(), &SRIProfilePuzzleEventBot::score);
    player.progress.league.score = place > std::ssize(rivals) ? 0 : rivals[place - 1].score;
  }

  /// Late in the round, when the rivals' scores have spread out; the ticker is at rest.
  void StartAt(int place) {
    Start({.sampleSave = "events", .editPlayer = [place](localserver::Player& player) {
             player.progress.rounds.at("PuzzleEvent 1").starts_at -= 100 * localserver::SECONDS_PER_DAY;
             player.progress.league.joined = true;
             Rank(player, place);
           }});
    ASSERT_EQ(PuzzleEvent().place, place);
    Popups().HideAll();
    driver.Wait(3.5f);
  }

  void MoveTo(int place) {
    Backend().EditPlayer([place](localserver::Player& player) { Rank(player, place); });
    Sync();
  }

  /// Checks what `open` shows in each language, comes back to English, and checks that on the tallest screen
  /// too.
  void CheckInEveryLanguage(const std::string& name, const std::function<void()>& open) {
    using enum LocalizationLanguage;
    for (const auto& [language, suffix] :
         {std::pair{Russian, "_ru"}, {Japanese, "_jp"}, {Chinese, "_cn"}, {English, ""}}) {
      Popups().HideAll();
      Locale::Change(language);
      open();
      driver.Wait(2.6f);
      CheckScreen(name + suffix);
    }
    Screen::SetHeight(Screen::MAX_HEIGHT);
    driver.Step(2);
    CheckScreen(name + "_tall");
    Screen::SetHeight(Screen::MIN_HEIGHT);
  }
};

}  // namespace velmora
