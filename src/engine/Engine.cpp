#include "engine/Engine.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Layout.h"

namespace velmora {
namespace {

thread_local Engine* current = nullptr;

/// After a stall, game time moves on by no more than this, so that animations are not skipped.
constexpr float MAX_GAME_DELTA = 1.f / 3;

/// Left to itself, the allocator comes to keep textures and downloads on its heaps, which then stay half as
/// large again as what is in use. This way big blocks go back to the system when they are freed.
void TuneAllocator() {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 4 << 20);
  mallopt(M_ARENA_MAX, 2);
}

/// A screen or a popup leaves its pieces scattered through the heaps, where the allocator would keep the
/// pages. Once one of this size has been freed, they go back to the system.
constexpr std::size_t MANY_COMPONENTS = 100;

EngineOptions WithDefaults(EngineOptions options) {
  if (options.assetFolder.empty()) {
    options.assetFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
  }
  return options;
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options(WithDefaults(std::move(options))), random(this->options.seed) {
  if (current) throw std::logic_error("This thread already runs an engine");
  current = this;
  TuneAllocator();
  clocks.utcNow = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  scene = std::make_unique<Scene>();
  OnInput.Add([] { Service<Input>().Deliver(); });
  OnLayout.Add([] { UpdateLayout(Scene::Current().Root()); });
}

Engine::~Engine() {
  scene->Shutdown();
  while (!servicesByAge.empty()) {
    const std::shared_ptr<void> newest = std::move(servicesByAge.back());
    servicesByAge.pop_back();
    std::ranges::replace(servicesByIndex, newest.get(), static_cast<void*>(nullptr));
  }
  scene.reset();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("No engine runs on this thread");
  return *current;
}

bool Engine::IsRunning() { return current != nullptr; }

void Engine::Step(float seconds) {
  ++clocks.frame;
  clocks.realDelta = seconds;
  clocks.realNow += seconds;
  clocks.delta = std::min(seconds, MAX_GAME_DELTA) * clocks.scale;
  clocks.now += clocks.delta;

  OnFrameStart.Raise();
  OnInput.Raise();
  scene->RunFrameHooks();
  Service<Scheduler>().ResumeDue();
  Service<Tweener>().Advance();
  OnLayout.Raise();
  Service<Scheduler>().ResumeAtEndOfFrame();
  if (scene->DestroyDoomed() >= MANY_COMPONENTS) malloc_trim(0);
  OnLayout.Raise();
}

Clocks& Time() { return Engine::Current().clocks; }
RandomSource& Random() { return Engine::Current().random; }

std::size_t detail::NextServiceIndex() {
  static std::atomic<std::size_t> next;
  return next++;
}

void* detail::FindService(std::size_t index) {
  const std::vector<void*>& services = Engine::Current().servicesByIndex;
  return index < services.size() ? services[index] : nullptr;
}

void detail::StoreService(std::size_t index, std::shared_ptr<void> service) {
  Engine& engine = Engine::Current();
  if (index >= engine.servicesByIndex.size()) engine.servicesByIndex.resize(index + 1);
  engine.servicesByIndex[index] = service.get();
  engine.servicesByAge.push_back(std::move(service));
}

}  // namespace velmora
