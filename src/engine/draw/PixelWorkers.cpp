#include "engine/draw/PixelWorkers.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include "engine/Engine.h"

namespace velmora {
namespace {

constexpr int MIN_DEFAULT_WIDTH = 2;
constexpr int MAX_DEFAULT_WIDTH = 4;

/// The pool whose thread this is, for work that it runs.
thread_local PixelWorkers* serving = nullptr;

int DefaultWidth() {
  if (const char* value = std::getenv(PixelWorkers::WIDTH_VARIABLE); value && *value) {
    int width = 0;
    const auto [end, error] = std::from_chars(value, value + std::strlen(value), width);
    if (error == std::errc() && *end == '\0' && width >= 1) return std::min(width, PixelWorkers::MAX_WIDTH);
  }
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), MIN_DEFAULT_WIDTH,
                    MAX_DEFAULT_WIDTH);
}

/// Takes this thread out of the wake-up race: the system would otherwise let a worker that the game's thread
/// wakes, having slept, take that thread's processor at once, and the game's frame would wait for the
/// worker's whole slice of time. Such a worker waits for a processor that is free, or for the next tick.
void YieldOnWaking() {
#ifdef __linux__
  const sched_param param{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}

}  // namespace

PixelWorkers::PixelWorkers() : PixelWorkers(DefaultWidth()) {}

PixelWorkers::PixelWorkers(int width) {
  for (int i = 0; i < std::clamp(width, 1, MAX_WIDTH); ++i) threads.emplace_back([this] { Serve(); });
  spareThread = std::thread([this] { ServeSpare(); });
}

PixelWorkers::~PixelWorkers() {
  {
    const std::scoped_lock lock(mutex);
    isEnding = true;
  }
  wake.notify_all();
  wakeSpare.notify_all();
  for (std::thread& thread : threads) thread.join();
  spareThread.join();
}

PixelWorkers* PixelWorkers::Find() {
  if (serving) return serving;
  return Engine::IsRunning() ? &Service<PixelWorkers>() : nullptr;
}

bool PixelWorkers::IsServing() { return serving != nullptr; }

void PixelWorkers::Queue(std::function<void()> job, Lane lane) {
  {
    const std::scoped_lock lock(mutex);
    (lane == Lane::Urgent ? urgent : lane == Lane::Queued ? queued : spare).push_back(std::move(job));
  }
  (lane == Lane::Spare ? wakeSpare : wake).notify_one();
}

void PixelWorkers::Serve() {
  serving = this;
  YieldOnWaking();
  for (;;) {
    std::function<void()> job;
    bool isLast = false;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return isEnding || !urgent.empty() || !queued.empty(); });
      // What was queued is done even when the pool is ending.
      if (urgent.empty() && queued.empty()) return;
      std::deque<std::function<void()>>& from = !urgent.empty() ? urgent : queued;
      job = std::move(from.front());
      from.pop_front();
      isLast = urgent.empty() && queued.empty() && !spare.empty();
    }
    // The spare thread waits until no other work does.
    if (isLast) wakeSpare.notify_one();
    job();
  }
}

void PixelWorkers::ServeSpare() {
  serving = this;
  YieldOnWaking();
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex);
      wakeSpare.wait(lock, [&] { return isEnding || (!spare.empty() && urgent.empty() && queued.empty()); });
      // What was spare is dropped when the pool ends.
      if (isEnding) return;
      job = std::move(spare.front());
      spare.pop_front();
    }
    job();
  }
}

void PixelWorkers::Share(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  // Each part goes to whoever takes it first. What the threads of the pool take they finish, and this one
  // waits for that; the rest it does itself.
  struct Parts {
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable ended;
    std::exception_ptr error;
  };
  const auto parts = std::make_shared<Parts>();
  const auto runParts = [parts, count, &work] {
    for (int part; (part = parts->next.fetch_add(1)) < count;) {
      try {
        work(part);
      } catch (...) {
        const std::scoped_lock lock(parts->mutex);
        if (!parts->error) parts->error = std::current_exception();
      }
      if (parts->done.fetch_add(1) + 1 == count) {
        const std::scoped_lock lock(parts->mutex);
        parts->ended.notify_all();
      }
    }
  };
  // A helper that starts after all parts are taken does nothing, and `work` is not touched then.
  for (int helper = 0; helper < std::min(count - 1, Width()); ++helper) Queue(runParts, Lane::Urgent);
  runParts();
  std::unique_lock lock(parts->mutex);
  parts->ended.wait(lock, [&] { return parts->done.load() == count; });
  if (parts->error) std::rethrow_exception(parts->error);
}

}  // namespace velmora
