#include "engine/window/FrameCost.h"

#include "engine/base/Format.h"

namespace velmora {

std::string FrameCost::Describe() const {
  const auto ms = [](Duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
  };
  return Format(
      "{0} ms: ahead {8}, events {1}, step {2}, draw list {3}, decoding {4}, upload {5}, drawing {6}, "
      "present "
      "{7}",
      ms(Total()), ms(events), ms(step), ms(build), ms(decoding), ms(upload), ms(drawing), ms(present),
      ms(ahead));
}

}  // namespace velmora
