#include "engine/draw/KeptPicture.h"

namespace velmora {
namespace {

/// What may change beneath the layer above, as a share of all the pixels that changed.
constexpr float SHARE_BENEATH = 0.1f;

/// The place of the first run of a list from which on its changes are all but a small share, or 0 when that
/// is none or the first.
int SplitOf(std::span<const FrameDamage::Change> changes, int runs) {
  float total = 0;
  for (const FrameDamage::Change& change : changes) total += change.pixels;
  float beneath = 0;
  for (const FrameDamage::Change& change : changes) {
    if (beneath + change.pixels > SHARE_BENEATH * total) return change.run < runs ? change.run : 0;
    beneath += change.pixels;
  }
  return 0;
}

Bitmap Black(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
}

}  // namespace

std::span<const Rect> KeptPicture::Draw(const DrawList& list) {
  if (picture.width != list.Width() || picture.height != list.Height()) {
    picture = Black(list.Width(), list.Height());
    Forget();
  }
  const auto isReady = [&](const Surface& surface) { return rasterizer.IsReady(surface); };
  const std::span<const Rect> areas = damage.Next(list, isReady);
  // A place that two frames running agree on is likely to hold for a while.
  const int found = SplitOf(damage.Changes(), list.RunCount());
  if (found > 0 && found == lastSplit && found != split) {
    split = found;
    damageBeneath.Forget();
  }
  lastSplit = found;
  if (split == 0) {
    rasterizer.Redraw(list, areas, picture);
    return areas;
  }
  if (beneath.width != picture.width || beneath.height != picture.height) {
    beneath = Black(picture.width, picture.height);
    damageBeneath.Forget();
  }
  rasterizer.Redraw(list, damageBeneath.Next(list, isReady, split), beneath, {.endRun = split});
  rasterizer.Redraw(list, areas, picture, {.firstRun = split, .beneath = &beneath});
  return areas;
}

}  // namespace velmora
