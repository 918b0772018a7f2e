// Starts the game's own executable for a returning player, and watches the display. Each figure is the median
// of several launches, from before the process exists until the picture is there.
#include <optional>
#include <thread>

#include "Bench.h"
#include "Desktop.h"

namespace velmora::bench {
namespace {

constexpr int LAUNCHES = 7;

void WaitForChange(const Desktop& desktop, const std::string& before) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (desktop.Glance() == before) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The game shows nothing new");
    std::this_thread::sleep_for(1ms);
  }
}

void Launch() {
  const ReturningPlayer player("midgame");
  const Desktop desktop;
  const std::string empty = desktop.Glance();
  const std::filesystem::path executable =
      std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora");

  std::vector<double> toFirstFrame, toHub;
  for (int launch = 0; launch < LAUNCHES; ++launch) {
    while (desktop.Glance() != empty) std::this_thread::yield();
    std::optional<Process> game;
    toFirstFrame.push_back(Milliseconds([&] {
      game.emplace(std::vector<std::string>{executable, "--verbose", "--data-dir", player.folder.path});
      WaitForChange(desktop, empty);
    }));
    toHub.push_back(toFirstFrame.back() + Milliseconds([&] {
                      // The line comes in the frame that opens the hub, before that is drawn.
                      game->WaitForLine("Game was succesfully loaded");
                      WaitForChange(desktop, desktop.Glance());
                    }));
  }
  Report("launch_to_first_frame_ms", Percentile(toFirstFrame, 0.5));
  Report("launch_to_hub_ms", Percentile(toHub, 0.5));
}

const Benchmark LAUNCH("launch", Launch);

}  // namespace
}  // namespace velmora::bench
