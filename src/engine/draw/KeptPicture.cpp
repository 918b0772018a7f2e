#include "engine/draw/KeptPicture.h"

namespace velmora {
namespace {

/// What may change beneath the layer above, as a share of all the pixels that changed.
constexpr float SHARE_BENEATH = 0.1f;
/// Two groups of changes lie far apart when at least so many runs between them have not changed: a
/// layer between them spares the changes above drawing all those runs again.
constexpr int MIN_GAP = 8;

using Changes = std::span<const FrameDamage::Change>;

/// The place of the first run of a list from which on its changes are all but a small share, or 0 when that
/// is none or the first.
int SplitOf(Changes changes, int runs) {
  float total = 0;
  for (const FrameDamage::Change& change : changes) total += change.pixels;
  float beneath = 0;
  for (const FrameDamage::Change& change : changes) {
    if (beneath + change.pixels > SHARE_BENEATH * total) return change.run < runs ? change.run : 0;
    beneath += change.pixels;
  }
  return 0;
}

/// The first changed run after the longest stretch of runs that have not changed, when that is long enough,
/// or 0. The changes come in the order of their runs.
int GapOf(Changes changes, int runs) {
  int place = 0;
  int longest = MIN_GAP - 1;
  for (std::size_t i = 1; i < changes.size(); ++i) {
    const int gap = changes[i].run - changes[i - 1].run - 1;
    if (gap > longest && changes[i].run < runs) std::tie(longest, place) = std::pair(gap, changes[i].run);
  }
  return place;
}

Bitmap Black(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
}

}  // namespace

void KeptPicture::ChooseLayers(int runs) {
  const Changes changes = damage.Changes();
  std::vector<int> found;
  // A group of changes far above the others gets a layer of its own, and what lies beneath it another
  // where its changes allow.
  const int gap = GapOf(changes, runs);
  const auto below =
      gap > 0 ? std::ranges::find_if(changes, [&](const auto& change) { return change.run >= gap; })
              : changes.end();
  const int split = SplitOf(changes.first(static_cast<std::size_t>(below - changes.begin())), runs);
  if (split > 0) found.push_back(split);
  if (gap > split) found.push_back(gap);
  // A place that two frames running agree on is likely to hold for a while. A frame that names none, as
  // a still one does, leaves the layers as they are.
  if (!found.empty() && found == lastFound && found != places) {
    places = found;
    layers.resize(places.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      if (layers[i].endRun == places[i]) continue;
      layers[i].endRun = places[i];
      layers[i].damage.Forget();
    }
  }
  lastFound = std::move(found);
}

std::span<const Rect> KeptPicture::Draw(const DrawList& list) {
  if (picture.width != list.Width() || picture.height != list.Height()) {
    picture = Black(list.Width(), list.Height());
    Forget();
  }
  const auto isReady = [&](const Surface& surface) { return rasterizer.IsReady(surface); };
  const std::span<const Rect> areas = damage.Next(list, isReady);
  ChooseLayers(list.RunCount());
  // Each layer holds the runs before its place: those of the layer beneath it, and its own drawn over them.
  const Bitmap* beneath = nullptr;
  int firstRun = 0;
  for (Layer& layer : layers) {
    if (layer.picture.width != picture.width || layer.picture.height != picture.height) {
      layer.picture = Black(picture.width, picture.height);
      layer.damage.Forget();
    }
    rasterizer.Redraw(list, layer.damage.Next(list, isReady, layer.endRun), layer.picture,
                      {.firstRun = firstRun, .endRun = layer.endRun, .beneath = beneath});
    beneath = &layer.picture;
    firstRun = layer.endRun;
  }
  rasterizer.Redraw(list, areas, picture, {.firstRun = firstRun, .beneath = beneath});
  return areas;
}

}  // namespace velmora
