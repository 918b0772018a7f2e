#include "support/StrayTaps.h"

#include "engine/base/Time.h"
#include "engine/ui/Button.h"

namespace velmora {

int StrayTaps::UntilSeen(std::string_view path, Vec2 start, float patience) {
  const double deadline = Time().realNow + patience;
  Ref<Node> target;
  Rect last;
  double stillSince = 0;
  double nextTap = Time().realNow;
  int taps = 0;
  for (;;) {
    if (!target) {
      if (Node* found = driver.Find(path)) {
        target = found;
        last = found->WorldRect();
        stillSince = Time().realNow;
      }
    } else if (!target->IsActiveInScene()) {
      return taps;  // A tap has taken it away: what it did is for the caller to judge.
    } else if (const Rect now = target->WorldRect(); now != last) {
      last = now;
      stillSince = Time().realNow;
    }
    // A tap presses in the next frame and lets go in the one after; the press is what a button judges. One
    // frame more is left for a press that the caller may make at once.
    if (target && Time().realNow + 3 * Driver::FRAME_SECONDS >= stillSince + Button::REACTION_SECONDS)
      return taps;
    if (Time().realNow > deadline) throw DriverError(Format("Gave up tapping at \"{0}\"", path));
    if (Time().realNow >= nextTap) {
      driver.TapAt(target ? Driver::CenterOf(*target) : start);
      nextTap += INTERVAL;
      ++taps;
    } else {
      driver.Step();
    }
  }
}

}  // namespace velmora
