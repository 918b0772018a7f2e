#include <sys/resource.h>

#include <csignal>
#include <future>
#include <thread>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OggStream.h"
#include "engine/audio/Speakers.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/window/Viewport.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

using namespace std::string_literals;
using PlatformTest = EngineTest;

TEST_F(PlatformTest, SettingsOutliveTheEngine) {
  const std::string awkward = "\"Привет\"\n\\ 12";
  Service<Settings>().SetString(awkward, awkward);
  Service<Settings>().SetString("digits", "7");
  Service<Settings>().SetInt("place", -3);
  Service<Settings>().SetInt("deleted", 1);
  Service<Settings>().Save();
  Service<Settings>().DeleteKey("deleted");
  RestartEngine();

  const Settings& settings = Service<Settings>();
  EXPECT_EQ(settings.GetString(awkward), awkward);
  EXPECT_EQ(settings.GetString("digits"), "7");
  EXPECT_EQ(settings.GetInt("digits", 5), 5);
  EXPECT_EQ(settings.GetInt("place"), -3);
  EXPECT_FALSE(settings.HasKey("deleted"));
}

TEST_F(PlatformTest, DamagedSettingsAreSetAsideAndTheNextSaveLasts) {
  const std::filesystem::path file = options.dataFolder / "settings.txt";
  // The last is a folder in the file's place.
  for (const std::string damaged : {"\"a\" 1\n\"b\" \"cut", "\"a\" 1\n\"b\"", "\"a\" one", "junk", ""}) {
    SCOPED_TRACE(damaged);
    RestartEngine();
    if (damaged.empty()) {
      std::filesystem::remove(file);
      std::filesystem::create_directories(file / "inside");
    } else {
      WriteFileAtomically(file, damaged);
    }
    EXPECT_FALSE(Service<Settings>().HasKey("a"));
    if (damaged.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(options.dataFolder / "settings.txt.damaged/inside"));
    } else {
      EXPECT_EQ(ReadFile(options.dataFolder / "settings.txt.damaged"), damaged);
    }
    Service<Settings>().SetInt("kept", 1);
    RestartEngine();
    EXPECT_EQ(Service<Settings>().GetInt("kept"), 1);
    Service<Settings>().DeleteKey("kept");
  }
}

TEST_F(PlatformTest, SettingsCutShortAtAnyLineEndAreTakenForDamaged) {
  const std::filesystem::path file = options.dataFolder / "settings.txt";
  Service<Settings>().SetString("CurrentMatchId", "m-17");
  Service<Settings>().SetString("pack_3", "true");
  Service<Settings>().SetInt("sound", 0);
  Service<Settings>().Save();
  Service<Settings>().Flush();
  const std::string whole = ReadFile(file).value();

  // From the emptied file to the one that lacks only its last line.
  for (size_t end = 0; end < whole.size(); end = whole.find('\n', end) + 1) {
    const std::string cut = whole.substr(0, end);
    SCOPED_TRACE(cut);
    WriteFileAtomically(file, cut);
    RestartEngine();
    EXPECT_FALSE(Service<Settings>().HasKey("CurrentMatchId"));
    EXPECT_EQ(ReadFile(options.dataFolder / "settings.txt.damaged"), cut);
  }

  // A file from before the count was written has none.
  WriteFileAtomically(file, "\"pack_3\" \"true\"\n\"sound\" 0\n");
  RestartEngine();
  EXPECT_EQ(Service<Settings>().GetString("pack_3"), "true");
  EXPECT_TRUE(Service<Settings>().HasKey("sound"));
  for (const std::string wrong : {"values\n", "values x\n", "values -1\n", "values 1\n\"a\" 1\n\"b\" 2\n"}) {
    SCOPED_TRACE(wrong);
    WriteFileAtomically(file, wrong);
    RestartEngine();
    EXPECT_FALSE(Service<Settings>().HasKey("pack_3"));
    EXPECT_FALSE(Service<Settings>().HasKey("a"));
  }
}

TEST_F(PlatformTest, SettingsThatCannotBeWrittenWholeLeaveTheLastOnesAsTheyWere) {
  const std::filesystem::path file = options.dataFolder / "settings.txt";
  Service<Settings>().SetString("currentLocale", "1");
  Service<Settings>().Save();
  Service<Settings>().Flush();
  const std::optional<std::string> saved = ReadFile(file);
  ASSERT_TRUE(saved);

  // The disk fills up halfway through the new file.
  Service<Settings>().SetString("currentLocale", std::string(4 * saved->size(), '2'));
  rlimit unlimited{};
  getrlimit(RLIMIT_FSIZE, &unlimited);
  const rlimit half{2 * saved->size(), unlimited.rlim_max};
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &half);
  Service<Settings>().Save();
  Service<Settings>().Flush();
  setrlimit(RLIMIT_FSIZE, &unlimited);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(ReadFile(file), saved);
  for (const auto& entry : std::filesystem::directory_iterator(options.dataFolder)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("settings.txt.")) << "A draft is left";
  }
  // What could not be written is written at the next chance.
  RestartEngine();
  EXPECT_EQ(Service<Settings>().GetString("currentLocale").size(), 4 * saved->size());
}

TEST_F(PlatformTest, AFailedWriteSaysSoAndLeavesNothing) {
  std::filesystem::create_directories(folder.path / "only/taken");
  EXPECT_FALSE(WriteFileAtomically(folder.path / "only/taken", "text"));
  EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.path / "only")), 1);
}

TEST_F(PlatformTest, OnlyWebAndMailLinksAreOpened) {
  std::vector<std::string> opened;
  Service<Device>().browser = [&](const std::string& url) { opened.push_back(url); };
  for (const std::string& url : {"https://example.org/"s, "file:///bin/sh"s, "--help"s, "http://a\nb"s,
                                 "mailto:a@example.org?body=" + EscapeUrl("я & b")}) {
    Service<Device>().OpenUrl(url);
  }
  EXPECT_THAT(opened,
              testing::ElementsAre("https://example.org/", "mailto:a@example.org?body=%D1%8F%20%26%20b"));
}

TEST_F(PlatformTest, AnErrorIsReportedWithItsBreadcrumbs) {
  ExpectError("The roof leaks");
  Service<CrashReporter>().AddBreadcrumb("It rained");
  Console::Error("The roof leaks");
  Console::Error("The roof leaks");
  EXPECT_EQ(ReadFile(options.dataFolder / "crash-reports.log"),
            "2025-06-01T12:00:00Z [error] The roof leaks\n  after: It rained\n");
}

/// One second of 8-bit mono at 8,000 Hz.
AudioClipPtr OneSecond() {
  auto clip = std::make_shared<AudioClip>();
  clip->bytes =
      "RIFF\x64\x1F\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0data\x40\x1F\0\0"s +
      std::string(8000, '\x80');
  return clip;
}

TEST_F(PlatformTest, APlayerKeepsTimeWithAndWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const bool hasDevice : {false, true}) {
    if (hasDevice) Service<Speakers>().Open();
    AudioPlayer& player = Canvas().AddChild("Sound").Add<AudioPlayer>();
    player.SetClip(OneSecond());
    player.Play();
    driver.Wait(0.5f);
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    driver.Wait(2);
    player.Play();
    driver.Wait(0.4f);
    EXPECT_TRUE(player.IsPlaying());
    driver.Wait(0.2f);
    EXPECT_FALSE(player.IsPlaying());

    player.loops = true;
    player.Play();
    driver.Wait(3);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Clip()->decoded != nullptr, hasDevice);
    player.SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
  }
}

TEST(OggStreamTest, GivesTheWholeClipOnceOrRoundAndRound) {
  const Engine engine;
  const AudioClipPtr clip = Resources::Find<AudioClip>("window_close");
  ASSERT_TRUE(clip && OggStream::CanPlay(*clip));
  const std::size_t size =
      std::lround(clip->Length() * OggStream::SAMPLE_RATE) * OggStream::CHANNELS * sizeof(std::int16_t);

  std::string once(2 * size, '\0');
  ASSERT_EQ(OggStream(clip, false).Read(once), size);
  once.resize(size);
  EXPECT_NE(once, std::string(size, '\0'));
  std::string twice(2 * size, '\0');
  OggStream(clip, true).Read(twice);
  EXPECT_TRUE(twice == once + once);

  const auto damaged = std::make_shared<AudioClip>();
  damaged->bytes = clip->bytes.substr(0, 100);
  EXPECT_EQ(OggStream(damaged, true).Read(twice), 0u);
}

/// A sound of `frames` frames at one level, in both channels.
Mixer::Source Steady(std::int16_t level, std::size_t frames) {
  return [level, left = frames * Mixer::CHANNELS](std::span<std::int16_t> samples) mutable {
    const std::size_t count = std::min(left, samples.size());
    std::fill_n(samples.begin(), count, level);
    left -= count;
    return count;
  };
}

TEST(MixerTest, LoudSoundsThatMeetStayUnderTheCeilingAndASoundStartedTwiceAtOnceIsHeardOnce) {
  constexpr std::int16_t LOUD = 24000;
  constexpr std::int16_t QUIET = 3000;
  const int ceiling = std::lround(Mixer::CEILING * 32767);
  Mixer mixer;
  const int first = 0, second = 0, third = 0, fourth = 0;
  const char chime = 0, drum = 0, hum = 0;
  std::vector<std::int16_t> samples(2 * Mixer::CHANNELS);

  // Two starts of one sound in the same moment are as loud as one; the limiter is not needed.
  mixer.Play(&first, &chime, Steady(LOUD / 2, 1), 1);
  mixer.Play(&second, &chime, Steady(LOUD / 2, 1), 1);
  mixer.Mix(samples);
  EXPECT_EQ(samples, (std::vector<std::int16_t>{LOUD / 2, LOUD / 2, 0, 0}));
  EXPECT_EQ(mixer.TakeLowestGain(), 1);
  EXPECT_EQ(mixer.Voices(), 0);

  // Two sounds that meet would go over full scale, and are held at the ceiling, in both channels alike.
  mixer.Play(&first, &chime, Steady(LOUD, Mixer::SAMPLE_RATE), 1);
  mixer.Play(&second, &drum, Steady(LOUD, 2), 0.5f);
  mixer.Play(&third, &hum, Steady(-LOUD, Mixer::SAMPLE_RATE), 1);
  mixer.SetPaused(&third, true);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, ceiling));
  EXPECT_LT(mixer.TakeLowestGain(), 0.85f);

  // Once they have parted, the gain comes back; the paused voice has waited, and one that is stopped is gone.
  mixer.Stop(&first);
  mixer.Play(&fourth, &drum, Steady(QUIET, Mixer::SAMPLE_RATE), 1);
  std::vector<std::int16_t> later(Mixer::SAMPLE_RATE * Mixer::CHANNELS);
  mixer.Mix(later);
  EXPECT_NEAR(later.back(), QUIET, QUIET / 100);
  EXPECT_EQ(mixer.Voices(), 2);
}

TEST(MixerTest, ASoundStartedTwiceAtOnceKeepsItsLoudestVolumeAndOutlivesTheVoiceThatWasHeard) {
  constexpr std::int16_t LEVEL = 10000;
  Mixer mixer;
  const int quiet = 0, loud = 0, longer = 0;
  const char chime = 0;
  std::vector<std::int16_t> samples(2 * Mixer::CHANNELS);

  // The copy that started second is the louder, and is what the player should hear.
  mixer.Play(&quiet, &chime, Steady(LEVEL, 4), 0.25f);
  mixer.Play(&loud, &chime, Steady(LEVEL, 4), 1);
  mixer.Play(&longer, &chime, Steady(LEVEL, 6), 0.5f);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, LEVEL));

  // The voice that carried the sound is stopped, or turns to another sound: the copies go on being heard.
  mixer.Stop(&quiet);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, LEVEL));
  mixer.Play(&loud, &chime, Steady(0, 4), 1);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, LEVEL / 2));
}

TEST(MixerTest, APauseLeavesTheCopiesOfASoundHeardAndTheVoiceComesBackOutOfStep) {
  constexpr std::int16_t LEVEL = 10000;
  Mixer mixer;
  const int carrier = 0, copy = 0, later = 0;
  const char chime = 0;
  std::vector<std::int16_t> samples(2 * Mixer::CHANNELS);

  // The voice that carried the copy is paused: the copy goes on at its own volume.
  mixer.Play(&carrier, &chime, Steady(LEVEL, 8), 1);
  mixer.Play(&copy, &chime, Steady(LEVEL, 8), 0.5f);
  mixer.SetPaused(&carrier, true);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, LEVEL / 2));

  // Resumed, it is no longer in step with the copy, and both are heard.
  mixer.SetPaused(&carrier, false);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, LEVEL + LEVEL / 2));

  // A copy that is paused and resumed is heard on its own too.
  mixer.Play(&carrier, &chime, Steady(LEVEL, 8), 1);
  mixer.Play(&copy, &chime, Steady(LEVEL, 8), 0.5f);
  mixer.SetPaused(&copy, true);
  mixer.SetPaused(&copy, false);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, LEVEL + LEVEL / 2));

  // A start that meets a paused one, which nobody hears, is not its copy.
  mixer.Stop(&carrier);
  mixer.Stop(&copy);
  mixer.Play(&carrier, &chime, Steady(LEVEL, 8), 1);
  mixer.SetPaused(&carrier, true);
  mixer.Play(&later, &chime, Steady(LEVEL, 8), 0.5f);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(4, LEVEL / 2));
}

TEST(MixerTest, TheGameChangesVoicesWhileOneIsDecodedAndWhatWasDecodedOfAReplacedSoundIsNotHeard) {
  constexpr std::int16_t OLD = 10000, NEW = 3000;
  Mixer mixer;
  const int music = 0;
  const char song = 0, other = 0;
  std::vector<std::int16_t> samples(4 * Mixer::CHANNELS);

  // The device's thread decodes the song, and the decoder is held up until the game has done its part.
  std::promise<void> entered, released;
  bool wasReleased = false;
  mixer.Play(
      &music, &song,
      [&](std::span<std::int16_t> piece) {
        entered.set_value();
        wasReleased = released.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        std::fill_n(piece.begin(), Mixer::CHANNELS, OLD);
        return std::size_t{Mixer::CHANNELS};
      },
      1);
  std::thread device([&] { mixer.Mix(samples); });
  entered.get_future().wait();

  // None of these waits for the decode.
  mixer.SetVolume(&music, 0.5f);
  mixer.Play(&music, &other, Steady(NEW, 4), 1);
  EXPECT_EQ(mixer.Voices(), 1);
  released.set_value();
  device.join();
  EXPECT_TRUE(wasReleased) << "The game's thread waited for the decode";

  // The old sound's end does not end the new one, and what it gave meanwhile is not heard.
  EXPECT_EQ(samples, std::vector<std::int16_t>(samples.size(), 0));
  EXPECT_EQ(mixer.Voices(), 1);
  mixer.Mix(samples);
  EXPECT_EQ(samples, std::vector<std::int16_t>(samples.size(), NEW));
}

TEST(ViewportTest, PortraitShapesFillTheWindowAndOthersGetBars) {
  struct Case {
    Vec2 window;
    Rect pixels;
    float screenHeight;
  };
  for (const Case& expected :
       {Case{{540, 960}, {{0, 0}, {540, 960}}, 1920}, Case{{540, 1100}, {{0, 0}, {540, 1100}}, 2200},
        Case{{1280, 960}, {{370, 0}, {910, 960}}, 1920}, Case{{360, 1000}, {{0, 80}, {360, 920}}, 2520}}) {
    const Viewport viewport = Viewport::Fit(expected.window);
    EXPECT_EQ(viewport.pixels, expected.pixels);
    EXPECT_EQ(viewport.ToScreen(expected.pixels.min), (Vec2{0, expected.screenHeight}));
    EXPECT_EQ(viewport.ToScreen(expected.pixels.max), (Vec2{1080, 0}));
  }
}

}  // namespace
}  // namespace velmora
