// A date on the real screen, with berries and every power-up, in which each move is a long chain through one
// super gem of each kind. A frame is the engine's step and the making of its draw list.
#include <functional>
#include <limits>
#include <map>

#include "Bench.h"
#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/Engine.h"
#include "engine/base/EnumName.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/testing/Driver.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/screen/FlyOuts.h"
#include "server/NewServerManager.h"
#include "support/TempFolder.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora::bench {
namespace {

constexpr int MOVES = 20;
constexpr int CHAIN_LENGTH = 14;
/// About the pace of a quick hand.
constexpr int FRAMES_PER_LINK = 4;
constexpr float LOADING_PATIENCE = 60;

class Meter {
 public:
  void RunFrame() {
    times.push_back(Milliseconds([&] {
      Engine::Current().Step();
      drawCalls = std::max(drawCalls, builder.Build(1080, 1920).Batches().size());
    }));
  }

  std::vector<double> times;
  std::size_t drawCalls = 0;

 private:
  FrameBuilder builder;
};

void StartDate() {
  constexpr auto ALL_POWER_UPS = PowerUpType(127);
  Popups().HideAll();
  MainData().SetSelectedGirl(FindById(StaticData::Data().Girls, 3));
  MainData().SetSelectedZone(PlayerData().ZonesData.at(ZoneType::Beach));
  MainData().SetSelectedPowerUp(ALL_POWER_UPS);
  Match3GameplayManager::Instance().StartGame(MatchGameMode::Game);
  CurrentMatch().SetGoalScore(1'000'000);
  CurrentMatch().SetTurnsLeft(100);
}

/// Lays a red chain down one column and up the next, and gives the points to drag through.
std::vector<Vec2> LayChain(MainField& board) {
  const std::map<int, GemType> bombs{
      {2, GemType::RemoveColumn}, {10, GemType::RemoveCross}, {13, GemType::RemoveBlock}};
  std::vector<Vec2> points;
  for (int i = 0; i < CHAIN_LENGTH; ++i) {
    const CellKey key = i < 9 ? CellKey{2, i} : CellKey{3, 17 - i};
    const GemType type = bombs.contains(i) ? bombs.at(i) : GemType::Red;
    board.StartRoutine(board.CreateGem(key.column, key.row, type, GemColor::Red, false));
    points.push_back(Driver::CenterOf(board.GetCell(key)->GetNode()));
  }
  return points;
}

/// Plays `moves` chains in the language, and runs `afterFrame` after each frame of them.
void PlayChains(LocalizationLanguage language, int moves, Meter& meter,
                const std::function<void()>& afterFrame) {
  const TempFolder folder;
  Engine engine({.seed = 1, .dataFolder = folder.path / "data", .cacheFolder = folder.path / "cache"});
  Driver driver;
  Game game({.server = {.SampleSaveName = "events", .Seed = 1}});
  game.Boot();
  driver.WaitUntil([] { return MainInterface::Instance().HasArrived(); }, "the first screen",
                   LOADING_PATIENCE);
  Locale::Change(language);
  Server().StartPuzzleEvent();
  driver.WaitUntil([] { return Server().IsIdle(); });
  StartDate();

  Input& input = Service<Input>();
  MainField& board = Match3GameplayManager::Instance().Board();
  driver.WaitUntil([&] { return !board.IsFilling(); });
  const auto runFrame = [&] {
    meter.RunFrame();
    afterFrame();
  };
  for (int move = 0; move < moves; ++move) {
    const std::vector<Vec2> points = LayChain(board);
    driver.Wait(0.5f);
    input.PointerDown(points.front());
    for (const Vec2 point : points) {
      input.PointerMove(point);
      for (int frame = 0; frame < FRAMES_PER_LINK; ++frame) runFrame();
    }
    input.PointerUp(points.back());
    do {
      runFrame();
    } while (!CurrentMatch().Interactable());
  }
}

void PlayMatch() {
  Meter meter;
  PlayChains(LocalizationLanguage::English, MOVES, meter, [] {});
  Report("match_frame_median_ms", Percentile(meter.times, 0.5));
  Report("match_frame_p99_ms", Percentile(meter.times, 0.99));
  Report("match_draw_calls_max", static_cast<double>(meter.drawCalls));
}

/// The fly-outs of those chains go round the words on their way to the counters, in every language. For each
/// frame, the search for the way of every fly-out that waits on the board, as though all left in that frame,
/// which is more than ever leave at once; and the slowest whole frame of the chains.
void FlyRoundWords() {
  constexpr int FLY_OUT_MOVES = 5;
  constexpr int ATTEMPTS = 3;
  for (const LocalizationLanguage language :
       {LocalizationLanguage::English, LocalizationLanguage::Russian, LocalizationLanguage::Japanese,
        LocalizationLanguage::Chinese}) {
    RunApart([language] {
      Meter meter;
      double slowestSearch = 0;
      double slowestOne = 0;
      PlayChains(language, FLY_OUT_MOVES, meter, [&] {
        double search = 0;
        for (const Ref<RewardFlyOut>& flyOut : Scene::Current().Root().GetAllBelow<RewardFlyOut>()) {
          if (flyOut->IsFlying() || flyOut->GetNode().IsDoomed()) continue;
          // The least of a few tries, which leaves out the moments when another program had the core.
          double one = std::numeric_limits<double>::infinity();
          for (int attempt = 0; attempt < ATTEMPTS; ++attempt)
            one = std::min(one, Milliseconds([&] { flyOut->MiddleOfFlight(); }));
          slowestOne = std::max(slowestOne, one);
          search += one;
        }
        slowestSearch = std::max(slowestSearch, search);
      });
      Report("flyout_search_frame_max_ms_" + EnumName(language), slowestSearch);
      Report("flyout_search_max_ms_" + EnumName(language), slowestOne);
      Report("flyout_frame_max_ms_" + EnumName(language), Percentile(meter.times, 1));
    });
  }
}

const Benchmark MATCH("match", PlayMatch);
const Benchmark FLY_OUTS("flyouts", FlyRoundWords);

}  // namespace
}  // namespace velmora::bench
