#include "engine/scene/WorkAhead.h"

namespace velmora {

void WorkAhead::Add(Callback<> piece) { pieces.push_back(std::move(piece)); }

bool WorkAhead::RunUntil(Clock::time_point deadline, const std::function<void()>& between) {
  bool hasRun = false;
  for (; !pieces.empty() && Clock::now() + expected < deadline; hasRun = true) {
    RunNext();
    if (between) between();
  }
  // One slow piece, on a machine that was busy for a moment, must not hold back the rest for good.
  if (!hasRun && !pieces.empty()) expected = expected * 3 / 4;
  return !pieces.empty();
}

void WorkAhead::RunAll() {
  while (!pieces.empty()) RunNext();
}

void WorkAhead::RunNext() {
  // Taken out first: a piece may add others, and an exception ends only it.
  const Callback<> piece = std::move(pieces.front());
  pieces.pop_front();
  if (!piece) return;
  const Clock::time_point start = Clock::now();
  piece();
  const Clock::duration taken = Clock::now() - start;
  longest = std::max(longest, taken);
  expected = std::max(expected, taken);
}

}  // namespace velmora
