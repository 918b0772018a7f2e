/*
 * Turns frame timings into single log lines and sums them part by part. Both descriptions share
 * one conversion to whole milliseconds.
 */
#include "engine/window/FrameCost.h"

#include "engine/base/Format.h"

namespace velmora {
namespace {

long long ms(FrameCost::Duration duration) {
  // The cast drops fractions, so the parts may add up to less than the total: three parts of 0.9
  // ms print as 0 each, beside a total of 2.
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

}  // namespace

std::string FrameCost::Describe() const {
  // Placeholders go by argument index, not by place: `ahead` is printed second but passed last, as
  // {8}.
  return Format(
      "{0} ms: ahead {8}, events {1}, step {2}, draw list {3}, decoding {4}, upload {5}, drawing {6}, "
      "present "
      "{7}",
      ms(Total()), ms(events), ms(step), ms(build), ms(decoding), ms(upload), ms(drawing), ms(present),
      ms(ahead));
}

FrameCost& FrameCost::operator+=(const FrameCost& other) {
  // A new part must be added here as well as in `Total` and the descriptions, or sums would lose
  // it.
  ahead += other.ahead;
  events += other.events;
  step += other.step;
  build += other.build;
  decoding += other.decoding;
  upload += other.upload;
  drawing += other.drawing;
  present += other.present;
  return *this;
}

std::string FrameArrival::Describe() const {
  std::string line =
      Format("{0} ms to the window in {1} frame{2}", ms(total), frames, frames == 1 ? "" : "s");
  if (held > Duration{}) {
    line += Format(": held {0} for", ms(held));
    if (isHeldForGlyphs) line += " glyphs";
    // The "and" appears just when both reasons hold.
    if (isHeldForGlyphs && !heldForPictures.empty()) line += " and";
    if (!heldForPictures.empty()) {
      line += Format(" {0} picture{1} (", heldForPictures.size(), heldForPictures.size() == 1 ? "" : "s");
      for (std::size_t i = 0; i < heldForPictures.size(); ++i)
        line += Format("{0}{1}x{2}", i ? ", " : "", heldForPictures[i].first, heldForPictures[i].second);
      line += ")";
    }
    // A frame held with neither reason recorded reads "held 5 for the frame before".
    if (!isHeldForGlyphs && heldForPictures.empty()) line += " the frame before";
  }
  line += Format(
      "; ahead {0}, events {1}, step {2}, draw list {3}, decoding {4}, upload {5}, drawing {6}, "
      "present {7}, drawn by the workers in {8}, between frames {9}",
      ms(cost.ahead), ms(cost.events), ms(cost.step), ms(cost.build), ms(cost.decoding), ms(cost.upload),
      ms(cost.drawing), ms(cost.present), ms(drawing), ms(Between()));
  if (!isWhole) line += "; the rest came later";
  return line;
}

}  // namespace velmora
