#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "engine/base/Service.h"
#include "engine/base/Time.h"

namespace velmora {

class Scene;

struct EngineOptions {
  std::uint64_t seed = 0;
  /// What the asset build wrote: built-in resources and fonts. Empty means "data" beside the executable.
  std::filesystem::path assetFolder;
  /// Where settings and other files of the player go, and where downloads are cached. When they are empty
  /// nothing is kept.
  std::filesystem::path dataFolder;
  std::filesystem::path cacheFolder;
};

/// One run of the game: its clocks, its scene and its services. While it exists it is the current engine of
/// the thread that made it, and nothing that the game changes outlives it. It needs no window.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool IsRunning();

  /// Runs one frame, `seconds` of real time after the last, in this order: `OnFrameStart`, `OnInput`, the
  /// components' start and frame hooks, routines, tweens, `OnLayout`, routines that wait for the end of the
  /// frame, the destruction of what was destroyed, and `OnLayout` again. Drawing is the caller's business.
  void Step(float seconds = 1.f / 60);

  /// Asks whoever steps the engine to stop.
  void Quit() { isQuitting = true; }
  bool IsQuitting() const { return isQuitting; }

  Scene& GetScene() { return *scene; }

  const EngineOptions options;
  Console console;
  Clocks clocks;
  RandomSource random;

  /// Where services take their turn in a frame.
  Event<> OnFrameStart;
  Event<> OnInput;
  Event<> OnLayout;

 private:
  friend void* detail::FindService(std::size_t);
  friend void detail::StoreService(std::size_t, std::shared_ptr<void>);

  std::vector<void*> servicesByIndex;
  std::vector<std::shared_ptr<void>> servicesByAge;
  std::unique_ptr<Scene> scene;
  bool isQuitting = false;
};

}  // namespace velmora
