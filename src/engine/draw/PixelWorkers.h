#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/draw/BitmapPool.h"
#include "engine/draw/PicturesAhead.h"

namespace velmora {

/// The engine's threads for pixel work: decoding pictures, making their surfaces, and drawing a large area
/// of a frame in bands of rows. One pool serves all of it, so that no frame starts threads of its own. Its
/// width, the threads that serve frames, is `WIDTH_VARIABLE` where that is set, else the processor's cores,
/// from two to four; one more does the work ahead of need. Where the system allows, none of them takes the
/// processor from the thread that wakes it, which is the game's: they wait for one that is free.
///
///     std::future<Bitmap> later = Service<PixelWorkers>().Start([texture] { return texture->decode(); });
///     Service<PixelWorkers>().Share(bands, [&](int band) { ...draw that band... });
class PixelWorkers {
 public:
  static constexpr char WIDTH_VARIABLE[] = "VELMORA_PIXEL_WORKERS";
  static constexpr int MAX_WIDTH = 64;

  PixelWorkers();
  /// So many threads, one at least.
  explicit PixelWorkers(int width);
  /// Finishes what it was given first, so that whoever holds a future of it is not left waiting.
  ~PixelWorkers();
  PixelWorkers(const PixelWorkers&) = delete;
  PixelWorkers& operator=(const PixelWorkers&) = delete;

  int Width() const { return static_cast<int>(threads.size()); }

  /// Those of the running engine, on its thread or on one of these threads, which draw and decode for it;
  /// null elsewhere: the rasterizer draws for screenshots of no engine too. Work on these threads may share
  /// its parts, but must not wait for work that it starts: that may stand in the queue behind it.
  static PixelWorkers* Find();
  /// Whether this thread is one of a pool's.
  static bool IsServing();

  /// Does the work on a thread of the pool, after what it was given before. Urgent work, such as drawing a
  /// frame, goes before all that is not.
  template <class Work>
  auto Start(Work work, bool isUrgent = false) -> std::future<decltype(work())> {
    return Submit(std::move(work), isUrgent ? Lane::Urgent : Lane::Queued);
  }

  /// Does the work on the pool's spare thread while nothing else waits, one such piece at a time, so that
  /// whatever a frame hands the pool never waits behind it, however narrow the pool. It is for work ahead
  /// of need, such as the pictures of a screen that is not open yet: what of it is still waiting when the
  /// pool ends is dropped.
  template <class Work>
  auto StartSpare(Work work) -> std::future<decltype(work())> {
    return Submit(std::move(work), Lane::Spare);
  }

  /// Runs `work(0)` to `work(count - 1)` on this thread and on whichever threads of the pool are free,
  /// ahead of what they were given to start, and returns when all have ended. This thread waits only for
  /// parts that a thread of the pool is running already, never for other work queued before.
  void Share(int count, const std::function<void(int)>& work);

  /// Memory for the pictures that this work decodes and draws.
  BitmapPool bitmaps;
  /// The pictures that it has prepared for screens that are not open yet.
  PicturesAhead ahead;

 private:
  enum class Lane { Urgent, Queued, Spare };

  template <class Work>
  auto Submit(Work work, Lane lane) -> std::future<decltype(work())> {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    auto result = task->get_future();
    Queue([task] { (*task)(); }, lane);
    return result;
  }
  void Queue(std::function<void()> job, Lane lane);
  /// Runs on a thread of the width.
  void Serve();
  /// Runs on the spare thread.
  void ServeSpare();

  std::mutex mutex;
  /// For the threads of the width, and for the spare one.
  std::condition_variable wake;
  std::condition_variable wakeSpare;
  std::deque<std::function<void()>> urgent;
  std::deque<std::function<void()>> queued;
  std::deque<std::function<void()>> spare;
  bool isEnding = false;
  std::vector<std::thread> threads;
  std::thread spareThread;
};

}  // namespace velmora
