#include "engine/draw/FrameDamage.h"

#include <cmath>
#include <cstring>

namespace velmora {
namespace {

using Batch = DrawList::Batch;

/// So many rectangles at most. Each is one more pass over what touches it.
constexpr std::size_t MAX_AREAS = 8;
/// Two areas become one when the box round both is at most so many pixels larger than they are together.
constexpr float JOINING_SLACK = 48 * 48;
/// Beyond this share of the frame, drawing it all costs hardly more than drawing the areas.
constexpr float MAX_SHARE = 0.6f;

float Area(const Rect& rect) { return rect.Width() * rect.Height(); }

/// The pixels that a box may touch, with one to spare for the rounding of the edges that were cut.
Rect Pixels(const Rect& box) {
  return {{std::floor(box.min.x) - 1, std::floor(box.min.y) - 1},
          {std::ceil(box.max.x) + 1, std::ceil(box.max.y) + 1}};
}

int RunStart(const std::vector<DrawList::Run>& runs, std::size_t index, int DrawList::Run::* end) {
  return index == 0 ? 0 : runs[index - 1].*end;
}

/// Whether two runs lay the same polygons, each in its own batch.
bool AreSame(const Batch& a, std::size_t runA, const Batch& b, std::size_t runB) {
  const int vertexA = RunStart(a.runs, runA, &DrawList::Run::vertexEnd);
  const int vertexB = RunStart(b.runs, runB, &DrawList::Run::vertexEnd);
  const int vertices = a.runs[runA].vertexEnd - vertexA;
  if (vertices != b.runs[runB].vertexEnd - vertexB ||
      std::memcmp(&a.vertices[vertexA], &b.vertices[vertexB], vertices * sizeof(DrawList::Vertex)) != 0)
    return false;
  const int indexA = RunStart(a.runs, runA, &DrawList::Run::indexEnd);
  const int indexB = RunStart(b.runs, runB, &DrawList::Run::indexEnd);
  const int indices = a.runs[runA].indexEnd - indexA;
  if (indices != b.runs[runB].indexEnd - indexB) return false;
  for (int i = 0; i < indices; ++i) {
    if (a.indices[indexA + i] - vertexA != b.indices[indexB + i] - vertexB) return false;
  }
  return true;
}

}  // namespace

std::span<const Rect> FrameDamage::Next(const DrawList& list) {
  frame = {{0, 0}, {static_cast<float>(list.Width()), static_cast<float>(list.Height())}};
  areas.clear();
  isWhole = NeedsWhole(list);
  if (!isWhole) {
    const std::span<const Batch> before = last.Batches();
    const std::span<const Batch> now = list.Batches();
    const Batch none;
    for (std::size_t index = 0; index < std::max(before.size(), now.size()); ++index) {
      Compare(index < before.size() ? before[index] : none, index < now.size() ? now[index] : none);
    }
    Merge();
    float changed = 0;
    for (const Rect& area : areas) changed += Area(area);
    isWhole = changed > MAX_SHARE * Area(frame);
  }
  if (isWhole) areas.assign({frame});
  last = list;
  hasLast = true;
  return areas;
}

bool FrameDamage::NeedsWhole(const DrawList& list) const {
  if (!hasLast || list.Width() != last.Width() || list.Height() != last.Height()) return true;
  std::vector<std::pair<const Texture*, unsigned>> revisions;
  for (const Batch& batch : last.Batches())
    revisions.emplace_back(batch.surface.texture.get(), batch.revision);
  std::ranges::sort(revisions);
  for (const Batch& batch : list.Batches()) {
    const Texture* texture = batch.surface.texture.get();
    if (!texture) continue;
    const auto found = std::ranges::lower_bound(revisions, std::pair(texture, 0u));
    if (found == revisions.end() || found->first != texture) {
      // Glyphs are put on a new page wherever there is room, so nothing can be said of its boxes.
      if (!texture->isSteady) return true;
    } else if (found->second != batch.revision) {
      return true;
    }
  }
  return false;
}

void FrameDamage::Compare(const Batch& before, const Batch& now) {
  const bool isSameSurface = before.surface == now.surface && before.revision == now.revision;
  for (std::size_t run = 0; run < std::max(before.runs.size(), now.runs.size()); ++run) {
    const bool hasBefore = run < before.runs.size();
    const bool hasNow = run < now.runs.size();
    if (isSameSurface && hasBefore && hasNow && AreSame(before, run, now, run)) continue;
    if (hasBefore) Add(before.runs[run].bounds);
    if (hasNow) Add(now.runs[run].bounds);
  }
}

void FrameDamage::Add(const Rect& box) {
  Rect area = Pixels(box).Intersect(frame);
  if (area.IsEmpty()) return;
  // Joins the areas that it may join, and those that the joined one may join in turn.
  for (std::size_t other = 0; other < areas.size();) {
    const Rect joined = areas[other].Union(area);
    if (Area(joined) > Area(areas[other]) + Area(area) + JOINING_SLACK) {
      ++other;
      continue;
    }
    area = joined;
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(other));
    other = 0;
  }
  areas.push_back(area);
}

void FrameDamage::Merge() {
  while (areas.size() > MAX_AREAS) {
    // The two whose joining adds the fewest pixels.
    std::size_t first = 0;
    std::size_t second = 1;
    float least = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < areas.size(); ++a) {
      for (std::size_t b = a + 1; b < areas.size(); ++b) {
        const float added = Area(areas[a].Union(areas[b])) - Area(areas[a]) - Area(areas[b]);
        if (added < least) std::tie(least, first, second) = std::tuple(added, a, b);
      }
    }
    const Rect joined = areas[first].Union(areas[second]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(first));
    Add(joined);
  }
}

std::span<const Rect> KeptPicture::Draw(const DrawList& list) {
  if (picture.width != list.Width() || picture.height != list.Height()) {
    picture = {list.Width(), list.Height()};
    picture.pixels.resize(std::size_t{4} * picture.width * picture.height);
    damage.Forget();
  }
  const std::span<const Rect> areas = damage.Next(list);
  rasterizer.Redraw(list, areas, picture);
  return areas;
}

}  // namespace velmora
