// A date on the real screen, with berries and every power-up, in which each move is a long chain through one
// super gem of each kind. A frame is the engine's step and the making of its draw list.
#include <map>

#include "Bench.h"
#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/Engine.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/testing/Driver.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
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

void PlayMatch() {
  const TempFolder folder;
  Engine engine({.seed = 1, .dataFolder = folder.path / "data", .cacheFolder = folder.path / "cache"});
  Driver driver;
  Game game({.server = {.SampleSaveName = "events", .Seed = 1}});
  game.Boot();
  driver.WaitUntil([] { return MainInterface::Instance().HasArrived(); }, "the first screen",
                   LOADING_PATIENCE);
  Server().StartPuzzleEvent();
  driver.WaitUntil([] { return Server().IsIdle(); });
  StartDate();

  Meter meter;
  Input& input = Service<Input>();
  MainField& board = Match3GameplayManager::Instance().Board();
  driver.WaitUntil([&] { return !board.IsFilling(); });
  for (int move = 0; move < MOVES; ++move) {
    const std::vector<Vec2> points = LayChain(board);
    driver.Wait(0.5f);
    input.PointerDown(points.front());
    for (const Vec2 point : points) {
      input.PointerMove(point);
      for (int frame = 0; frame < FRAMES_PER_LINK; ++frame) meter.RunFrame();
    }
    input.PointerUp(points.back());
    do {
      meter.RunFrame();
    } while (!CurrentMatch().Interactable());
  }
  Report("match_frame_median_ms", Percentile(meter.times, 0.5));
  Report("match_frame_p99_ms", Percentile(meter.times, 0.99));
  Report("match_draw_calls_max", static_cast<double>(meter.drawCalls));
}

const Benchmark MATCH("match", PlayMatch);

}  // namespace
}  // namespace velmora::bench
