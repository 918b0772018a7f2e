#pragma once

#include <chrono>
#include <deque>
#include <functional>

#include "engine/base/Callback.h"

namespace velmora {

/// Work that a frame to come would otherwise do, such as reading the templates of screens that are not open
/// yet, done beforehand on the game's thread in the idle part of frames: the window hands it what is left of
/// a frame before the next one begins. A piece should be short. One is started only while the longest piece
/// so far still fits before the frame's end, so the game's own frames do not wait for it; that estimate
/// shrinks in each frame where nothing fits, so that one slow piece holds back the rest only for a while. A
/// service.
///
///     Service<WorkAhead>().Add({this, [this] { Prepare(next); }});
class WorkAhead {
 public:
  using Clock = std::chrono::steady_clock;

  /// After the pieces given before. A piece whose owner is gone by its turn is skipped.
  void Add(Callback<> piece);

  /// Does pieces in their order until `deadline`, with `between` after each. Gives whether some are left.
  bool RunUntil(Clock::time_point deadline, const std::function<void()>& between = {});
  /// Does every piece, those that they add too.
  void RunAll();

  std::size_t Count() const { return pieces.size(); }
  /// The longest that a piece has taken.
  Clock::duration Longest() const { return longest; }

 private:
  void RunNext();

  std::deque<Callback<>> pieces;
  Clock::duration longest{};
  /// What the next piece is expected to take at most.
  Clock::duration expected{};
};

}  // namespace velmora
