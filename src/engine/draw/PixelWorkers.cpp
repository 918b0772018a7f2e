#include "engine/draw/PixelWorkers.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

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

}  // namespace

PixelWorkers::PixelWorkers() : PixelWorkers(DefaultWidth()) {}

PixelWorkers::PixelWorkers(int width) {
  for (int i = 0; i < std::clamp(width, 1, MAX_WIDTH); ++i) threads.emplace_back([this] { Serve(); });
}

PixelWorkers::~PixelWorkers() {
  {
    const std::scoped_lock lock(mutex);
    isEnding = true;
  }
  wake.notify_all();
  for (std::thread& thread : threads) thread.join();
}

PixelWorkers* PixelWorkers::Find() {
  if (serving) return serving;
  return Engine::IsRunning() ? &Service<PixelWorkers>() : nullptr;
}

void PixelWorkers::Queue(std::function<void()> job, Lane lane) {
  {
    const std::scoped_lock lock(mutex);
    (lane == Lane::Urgent ? urgent : lane == Lane::Queued ? queued : spare).push_back(std::move(job));
  }
  wake.notify_one();
}

void PixelWorkers::Serve() {
  serving = this;
  for (;;) {
    std::function<void()> job;
    bool isSpare = false;
    {
      std::unique_lock lock(mutex);
      const auto hasSpare = [&] { return !spare.empty() && !isServingSpare; };
      wake.wait(lock, [&] { return isEnding || !urgent.empty() || !queued.empty() || hasSpare(); });
      // What was queued is done even when the pool is ending, but not what was spare.
      isSpare = urgent.empty() && queued.empty();
      if (isSpare && isEnding) return;
      std::deque<std::function<void()>>& from = !urgent.empty() ? urgent : !queued.empty() ? queued : spare;
      job = std::move(from.front());
      from.pop_front();
      isServingSpare = isServingSpare || isSpare;
    }
    job();
    if (isSpare) {
      {
        const std::scoped_lock lock(mutex);
        isServingSpare = false;
      }
      // Another thread may be waiting for the next piece of it.
      wake.notify_one();
    }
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
