#include "engine/draw/KeptPicture.h"

namespace velmora {

std::span<const Rect> KeptPicture::Draw(const DrawList& list) {
  if (picture.width != list.Width() || picture.height != list.Height()) {
    picture = {list.Width(), list.Height()};
    picture.pixels.resize(std::size_t{4} * picture.width * picture.height);
    damage.Forget();
  }
  const std::span<const Rect> areas =
      damage.Next(list, [&](const Surface& surface) { return rasterizer.IsReady(surface); });
  rasterizer.Redraw(list, areas, picture);
  return areas;
}

}  // namespace velmora
