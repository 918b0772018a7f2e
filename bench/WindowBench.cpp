// The whole game of a returning player in a real window, with its sound and its local server.
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <ranges>
#include <thread>

#include "BareWindow.h"
#include "Bench.h"
#include "Desktop.h"
#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "engine/base/Format.h"
#include "engine/platform/Http.h"
#include "engine/testing/Driver.h"
#include "engine/tween/Tween.h"
#include "engine/window/Window.h"
#include "localserver/LocalServer.h"
#include "localserver/game/Player.h"
#include "server/NewServerManager.h"
#include "support/MatchBot.h"
#include "support/Showcase.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// Long enough for the opening animations and for what the server sends.
constexpr int OPENING_FRAMES = 60;
/// Software OpenGL is slow, so where the pace does not matter only one frame in so many is drawn.
constexpr int FRAMES_PER_PICTURE = 20;
/// The game's own pace.
constexpr std::chrono::microseconds FRAME_TIME{1'000'000 / 60};
/// The goal for a first opening: it reaches the window within two refreshes.
constexpr double GOAL_MS = 33;
/// Far longer than the hub takes to come from a cold start, or an opening to reach the window, on a machine
/// fit to measure on.
constexpr std::chrono::seconds MAX_LOAD{120};
constexpr std::chrono::seconds MAX_OPENING{60};

/// A line of the kernel's account of this process: "VmRSS" is what it holds now, "VmHWM" the most so far.
double Megabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  throw std::runtime_error("The process has no figure for its memory");
}

struct WindowedGame {
  explicit WindowedGame(const std::string& sampleSave) : player(sampleSave) { game.Boot(); }

  /// Runs a frame that begins with `action`, and gives the time of the game's own work: the step, the draw
  /// list, and decoding and uploading its textures. Filling the pixels is the graphics driver's.
  double RunFrame(const std::function<void()>& action = [] {}) {
    window.TakeEvents();
    const double time = Milliseconds([&] {
      action();
      driver.Step();
      hasChanged = window.Compose();
    });
    if (hasChanged && Time().frame % FRAMES_PER_PICTURE == 0) window.Present();
    return time;
  }

  double LongestFrame(const std::function<void()>& action = [] {}) {
    double longest = RunFrame(action);
    for (int frame = 1; frame < OPENING_FRAMES || !Server().IsIdle(); ++frame)
      longest = std::max(longest, RunFrame());
    return longest;
  }

  /// Runs a frame as the game's own loop does, presenting it and then waiting for the next tick of 60 Hz,
  /// with the work ahead in the wait. `seen` is run after the frame and again after the wait.
  void RunWholeFrame(const std::function<void()>& action, const std::function<void()>& seen) {
    window.RunFrame([&] {
      action();
      driver.Step();
    });
    seen();
    nextFrame = std::max(nextFrame + FRAME_TIME, Clock::now());
    window.WaitUntil(nextFrame);
    seen();
  }

  /// Runs frames until the hub has come. Throws when it has not within `MAX_LOAD`, as on a machine that is
  /// too busy to measure on.
  void ReachHub(const std::function<void()>& runFrame) {
    const Clock::time_point start = Clock::now();
    while (!MainInterface::Instance().HasArrived()) {
      if (Clock::now() - start > MAX_LOAD) {
        throw std::runtime_error(Format("The hub has not come within {0} s",
                                        std::chrono::duration_cast<std::chrono::seconds>(MAX_LOAD).count()));
      }
      runFrame();
    }
  }

  /// Gives the longest frame of the hub's opening.
  double Load() {
    double last = 0;
    ReachHub([&] { last = RunFrame(); });
    return std::max(last, LongestFrame());
  }

  const ReturningPlayer player;
  const Desktop desktop;
  Engine engine{player.ForEngine()};
  Driver driver;
  Game game{{.server = {.SavePath = player.SaveFile(), .Seed = 1}}};
  Window window{"Velmora"};
  /// Whether the last frame differed from the one before.
  bool hasChanged = false;
  Clock::time_point nextFrame = Clock::now();
};

/// Opens everything once. The memory is the most that the process ever held.
void OpenEverything() {
  WindowedGame run("events");
  Service<Http>().waitsForReplies = false;
  std::multimap<double, std::string, std::greater<>> longest{{run.Load(), "MainMenuScreen"}};
  for (const Exhibit& exhibit : Showcase()) {
    run.LongestFrame(CloseExhibit);
    longest.emplace(run.LongestFrame(exhibit.open), exhibit.name);
  }
  Report("open_screen_max_ms", longest.begin()->first);
  Report("open_screen_median_ms", std::next(longest.begin(), std::ssize(longest) / 2)->first);
  Report("memory_mb", Megabytes("VmHWM"));
  std::cerr << "The slowest to open:";
  for (const auto& [time, name] : longest | std::views::take(5))
    std::cerr << ' ' << name << ' ' << std::lround(time);
  std::cerr << '\n';
}

/// The way of an opening to the window: from the start of the frame of the loop that opened it to when its
/// first frame reached the window, and to the end of the first frame of the loop after which nothing of it
/// was on its way any more.
struct Opening {
  /// To the window: its first frame, from the start of the frame that opened it, or a later frame of the
  /// opening that took longer from its own start.
  double time = 0;
  double whole = 0;
  FrameArrival arrival;
  /// Whether the time is a later frame's.
  bool isLater = false;
};

/// Runs the frames of an opening at the game's own pace, `action` in the first, until it has opened by
/// `hasOpened`, and then as long as a screen's opening takes, and follows it to the window.
Opening FollowOpening(
    WindowedGame& run, const std::function<void()>& action,
    const std::function<bool()>& hasOpened = [] { return true; }) {
  run.window.TakeArrivals();
  const Clock::time_point begun = Clock::now();
  Clock::time_point frameStart = begun;
  std::optional<Clock::time_point> start;
  std::optional<Opening> opening;
  bool isWhole = false;
  const auto since = [&](Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - *start).count();
  };
  const auto seen = [&] {
    if (!start && hasOpened()) start = frameStart;
    for (const FrameArrival& arrival : run.window.TakeArrivals()) {
      if (!start || arrival.newest < *start) continue;
      if (!opening) {
        opening = Opening{.time = since(arrival.since + arrival.total), .arrival = arrival};
        continue;
      }
      // A stall later in the opening, a row laid out or a picture put in a frame late, is as much a hitch.
      const double took = std::chrono::duration<double, std::milli>(arrival.total).count();
      if (took > opening->time) {
        opening->time = took;
        opening->arrival = arrival;
        opening->isLater = true;
      }
    }
    if (opening && !isWhole && !run.window.IsWaiting()) {
      isWhole = true;
      opening->whole = since(Clock::now());
    }
  };
  for (int frame = 0; !start || frame < OPENING_FRAMES || !Server().IsIdle() || !isWhole; ++frame) {
    if (Clock::now() - begun > (start ? MAX_OPENING : MAX_LOAD)) {
      throw std::runtime_error(start ? "An opening has not reached the window whole within a minute"
                                     : "The hub has not come within two minutes");
    }
    frameStart = Clock::now();
    run.RunWholeFrame(frame == 0 ? action : std::function<void()>([] {}), seen);
  }
  return *opening;
}

/// Opens every screen and popup of the showcase for the first time, after the hub, from a cold start in a
/// real window, with every frame presented at the game's own pace, and gives for each opening the time from
/// the start of the frame that opened it to when its first frame reached the window: that frame, any that
/// it was held back for, the workers' drawing, and the wait of the game's loop for its next frame in
/// between; or, when a later frame of the opening took longer from its own start to the window, that. What
/// the splash shows before the hub is left out: that is where work is meant to be done.
void OpenFirstTime() {
  WindowedGame run("events");
  Service<Http>().waitsForReplies = false;
  std::multimap<double, std::pair<std::string, Opening>, std::greater<>> slowest;
  const Opening hub = FollowOpening(run, [] {}, [] { return MainInterface::Instance().HasArrived(); });
  slowest.emplace(hub.time, std::pair("MainMenuScreen", hub));
  for (const Exhibit& exhibit : Showcase()) {
    FollowOpening(run, CloseExhibit);
    const Opening opening = FollowOpening(run, exhibit.open);
    slowest.emplace(opening.time, std::pair(exhibit.name, opening));
  }
  std::vector<double> times;
  std::multimap<double, std::string, std::greater<>> lastWhole;
  for (const auto& [time, opening] : slowest) {
    times.push_back(time);
    lastWhole.emplace(opening.second.whole, opening.first);
  }
  const double whole = lastWhole.begin()->first;
  Report("first_open_frame_max_ms", slowest.begin()->first);
  Report("first_open_frame_p95_ms", Percentile(times, 0.95));
  Report("first_open_whole_max_ms", whole);
  std::cerr << "The slowest first frames, of " << times.size() << " openings, "
            << std::ranges::count_if(times, [](double time) { return time > GOAL_MS; }) << " over " << GOAL_MS
            << " ms:\n";
  for (const auto& [time, opening] : slowest | std::views::take(5)) {
    std::cerr << "  " << opening.first << ' ' << std::lround(time)
              << (opening.second.isLater ? " ms in a later frame, whole after " : " ms, whole after ")
              << std::lround(opening.second.whole) << " (" << opening.second.arrival.Describe() << ")\n";
  }
  std::cerr << "The last to come whole:";
  for (const auto& [time, name] : lastWhole | std::views::take(5))
    std::cerr << ' ' << name << ' ' << std::lround(time);
  std::cerr << '\n';
}

/// Wins date after date, each from the hub to the hub.
void PlayDates() {
  constexpr int EARLY_DATE = 20;
  constexpr int LAST_DATE = 200;
  WindowedGame run("midgame");
  run.Load();
  const Object camera;
  run.engine.OnFrameStart.Add(&camera, [&] {
    if (Time().frame % FRAMES_PER_PICTURE != 0) return;
    run.window.TakeEvents();
    if (run.window.Compose()) run.window.Present();
  });
  double early = 0;
  for (int date = 1; date <= LAST_DATE; ++date) {
    run.game.EmbeddedServer()->EditPlayer([](localserver::Player& player) {
      player.progress.energy = 100;
      for (auto& [id, girl] : player.progress.girls) girl.fatigue = 0;
    });
    Server().GetProfile();
    run.driver.WaitUntil([] { return Server().IsIdle(); });
    StartSampleDate();
    MatchBot(run.driver).Win();
    run.driver.Tap("Match3ResultPopup/ConfirmButton");
    run.driver.Wait(1);
    CloseExhibit();
    run.driver.Wait(1);
    if (date == EARLY_DATE) early = Megabytes("VmRSS");
  }
  Report("memory_growth_percent", (Megabytes("VmRSS") / early - 1) * 100);
  Report("dates_memory_mb", Megabytes("VmHWM"));
}

/// Most screens have a little motion of their own. This opens them in turn until one has none. Each return to
/// the hub may announce a promotion, whose countdown ticks; a player closes it before choosing a screen.
void OpenStillScreen(WindowedGame& run) {
  constexpr int WATCHED_FRAMES = 300;
  for (const Exhibit& exhibit : Showcase()) {
    run.LongestFrame(CloseExhibit);
    run.LongestFrame([] { Popups().HideAll(); });
    run.LongestFrame(exhibit.open);
    int stillFrames = 0;
    for (run.RunFrame(); !run.hasChanged && stillFrames < WATCHED_FRAMES; run.RunFrame()) ++stillFrames;
    if (stillFrames < WATCHED_FRAMES) continue;
    std::cerr << "Nothing moves on " << exhibit.name << '\n';
    return;
  }
  throw std::runtime_error("No screen is still");
}

/// How long a screen is left to itself before it is measured, and then how long it is measured, on the real
/// clock.
constexpr float SETTLING_SECONDS = 2;
constexpr float MEASURED_SECONDS = 10;

/// The game's own loop on the real clock, with the time of all its threads, as a share of one core.
double IdleCpuPercent(WindowedGame& run) {
  Service<Http>().waitsForReplies = false;
  std::clock_t start = 0;
  Clock::time_point startTime;
  tween::After(SETTLING_SECONDS, &Scene::Current().Root(), [&] {
    start = std::clock();
    startTime = Clock::now();
  }).InRealTime();
  tween::After(SETTLING_SECONDS + MEASURED_SECONDS, Scene::Current().Root(), [] {
    Engine::Current().Quit();
  }).InRealTime();
  run.window.Run();
  const double used = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - startTime).count();
  return used / elapsed * 100;
}

void SitStill() {
  WindowedGame run("events");
  Service<Http>().waitsForReplies = false;
  run.Load();
  OpenStillScreen(run);
  Report("still_screen_cpu_percent", IdleCpuPercent(run));
}

/// Closes what the hub shows of itself, as a player does, with the back key.
void CloseHubPopups(WindowedGame& run) {
  constexpr int MAX_POPUPS = 10;
  for (int popups = 0; popups < MAX_POPUPS && Popups().CurrentPopup(); ++popups) {
    run.driver.Back();
    run.LongestFrame();
  }
  if (Popups().CurrentPopup()) throw std::runtime_error("The hub's popups do not close");
}

/// From the town into her room, by the first girl's place.
void VisitFirstGirl(WindowedGame& run) {
  run.driver.Tap("Square/Place");
  run.driver.Tap("VisitButton (Tutorial)");
  run.driver.WaitFor("DialogScreen");
  run.LongestFrame();
}

/// A screen where a player may sit a while, and the way there from the first screen.
struct IdleScreen {
  std::string name;
  std::string sampleSave;
  std::function<void(WindowedGame&)> reach;
};

const IdleScreen IDLE_SCREENS[] = {
    {"opening_talk", "", [](WindowedGame& run) { run.driver.WaitFor("DialogScreen"); }},
    {"town", "midgame", CloseHubPopups},
    {"match", "midgame",
     [](WindowedGame& run) {
       CloseHubPopups(run);
       VisitFirstGirl(run);
       run.driver.Tap("DateButton/Active");
       run.driver.Tap("StartButton");
       run.driver.WaitFor("MatchScreen");
     }},
    {"girl_menu", "midgame",
     [](WindowedGame& run) {
       CloseHubPopups(run);
       VisitFirstGirl(run);
       run.driver.Tap("MenuButton");
       run.driver.WaitFor("GirlMenu");
     }},
    {"visit_popup", "midgame",
     [](WindowedGame& run) {
       CloseHubPopups(run);
       run.driver.Tap("Square/Place");
       run.driver.WaitFor("VisitGirlPopup");
     }},
    {"shop", "midgame",
     [](WindowedGame& run) {
       CloseHubPopups(run);
       run.driver.Tap("ShopTab");
       run.driver.WaitFor("ShopScreen");
     }},
    {"lucky_box", "midgame",
     [](WindowedGame& run) {
       CloseHubPopups(run);
       run.driver.Tap("Mall/Place");
       run.driver.WaitFor("GatchaPopup");
     }},
    {"her_room", "midgame",
     [](WindowedGame& run) {
       CloseHubPopups(run);
       VisitFirstGirl(run);
       run.driver.WaitFor("TalkButton/Active");
       run.driver.WaitFor("DateButton/Active");
       run.driver.WaitFor("SuperDateButton");
     }},
};

/// What the screens where players sit cost, each in a process of its own, beside one whole pass of a bare
/// window of the same size on the same machine.
void SitIdle() {
  RunApart([] {
    const Desktop desktop;
    BareWindow window;
    window.Run(SETTLING_SECONDS);
    const std::clock_t start = std::clock();
    const double elapsed = Milliseconds([&] { window.Run(MEASURED_SECONDS); });
    const double used = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    Report("full_pass_cpu_percent", used / elapsed * 100);
  });
  RunApart(SitStill);
  for (const IdleScreen& screen : IDLE_SCREENS) {
    RunApart([&] {
      WindowedGame run(screen.sampleSave);
      run.Load();
      screen.reach(run);
      run.LongestFrame();
      Report("idle_cpu_percent_" + screen.name, IdleCpuPercent(run));
    });
  }
}

/// A message over every screen and popup, as a short balance tells the player, in each language. A toast
/// looks for a place whose rise crosses no words, and watches what comes under it while it lives; a screen
/// full of words may keep it waiting. Gives the slowest step of the game from the message to its end, or to
/// as long as a message lives and waits at most here, beside the slowest step of the same screens before it.
void ShowToasts() {
  constexpr int CALM_FRAMES = 60;
  constexpr int TOAST_FRAMES = 300;
  for (const LocalizationLanguage language :
       {LocalizationLanguage::English, LocalizationLanguage::Russian, LocalizationLanguage::Japanese,
        LocalizationLanguage::Chinese}) {
    RunApart([language] {
      WindowedGame run("events");
      Service<Http>().waitsForReplies = false;
      run.Load();
      Locale::Change(language);
      // The game's step alone, where the toast does its work; the window draws as it would.
      const auto step = [&](const std::function<void()>& action = [] {}) {
        run.window.TakeEvents();
        const double time = Milliseconds([&] {
          action();
          run.driver.Step();
        });
        if (run.window.Compose() && Time().frame % FRAMES_PER_PICTURE == 0) run.window.Present();
        return time;
      };
      std::multimap<double, std::string, std::greater<>> slowest;
      double calm = 0;
      for (const Exhibit& exhibit : Showcase()) {
        run.LongestFrame(CloseExhibit);
        run.LongestFrame(exhibit.open);
        for (int frame = 0; frame < CALM_FRAMES; ++frame) calm = std::max(calm, step());
        double longest =
            step([] { Tooltips().ShowFloatingTooltip(Locale::Get("not_enough_crystalls_description", 5)); });
        for (int frame = 0; frame < TOAST_FRAMES; ++frame) {
          longest = std::max(longest, step());
          if (Tooltips().GetNode().GetAllBelow<UIFloatingTooltip>().empty()) break;
        }
        slowest.emplace(longest, exhibit.name);
      }
      Report("toast_frame_max_ms_" + EnumName(language), slowest.begin()->first);
      Report("toast_calm_frame_max_ms_" + EnumName(language), calm);
      std::cerr << "The slowest with a toast:";
      for (const auto& [time, name] : slowest | std::views::take(3)) std::cerr << ' ' << name << ' ' << time;
      std::cerr << '\n';
    });
  }
}

const Benchmark SCREENS("screens", OpenEverything);
const Benchmark FIRST_OPEN("first_open", OpenFirstTime);
const Benchmark DATES("dates", PlayDates);
const Benchmark IDLE("idle", SitIdle);
const Benchmark TOASTS("toasts", ShowToasts);

}  // namespace
}  // namespace velmora::bench
