#include "MatchTest.h"
#include "engine/Engine.h"
#include "engine/audio/Speakers.h"
#include "support/MatchBot.h"

namespace velmora {
namespace {

/// What the player hears at the loudest moments of an evening, mixed as the device would take it, a frame's
/// samples after each frame.
class LoudnessTest : public MatchTest {
 protected:
  static constexpr int SAMPLES_PER_FRAME = Mixer::SAMPLE_RATE / 60 * Mixer::CHANNELS;
  /// The level that the sounds are made to keep to, so that the limiter only trims a rare meeting of peaks.
  static constexpr float LOWEST_GAIN = 0.7f;

  struct Level {
    float peak = 0;
    float lowestGain = 1;
  };

  LoudnessTest() {
    Service<Speakers>().Listen();
    Engine::Current().OnFrameStart.Add(this, [this] { Hear(); });
  }

  void Hear() {
    std::array<std::int16_t, SAMPLES_PER_FRAME> samples{};
    Service<Speakers>().Mix(samples);
    for (const std::int16_t sample : samples)
      heard.peak = std::max(heard.peak, std::abs(sample) / float(std::numeric_limits<std::int16_t>::max()));
    heard.lowestGain = std::min(heard.lowestGain, Service<Speakers>().GetMixer().TakeLowestGain());
  }

  /// What was heard since the last call.
  Level Take() { return std::exchange(heard, {}); }

  void Expect(std::string_view moment) {
    const Level level = Take();
    std::cout << moment << ": peak " << level.peak << ", lowest gain " << level.lowestGain << '\n';
    EXPECT_GT(level.peak, 0.2f) << moment << " was not heard";
    EXPECT_LE(level.peak, Mixer::CEILING) << moment;
    EXPECT_GE(level.lowestGain, LOWEST_GAIN) << moment << " leans on the limiter";
  }

  Level heard;
  MatchBot bot{driver};
};

TEST_F(LoudnessTest, NoMomentClipsAndTheSoundsLeaveTheLimiterLittleToDo) {
  Start({.sampleSave = "events", .hasAnnouncements = true});
  driver.Wait(3);
  Expect("the start");

  Popups().HideAll();
  StartDate(POPPY);
  CurrentMatch().SetGoalScore(100000);
  for (int move = 0; move < 3 && bot.WaitForTurn(); ++move) bot.Play(bot.BestChain());
  driver.Wait(2);
  Expect("long chains");

  bot.Lose();
  driver.WaitFor("Match3ResultPopup");
  driver.Wait(3);
  Expect("a lost date");

  Popups().HideAll();
  StartDate(POPPY);
  bot.Win();
  driver.WaitFor("Match3ResultPopup");
  driver.Wait(3);
  Expect("a won date");
}

}  // namespace
}  // namespace velmora
