#include "engine/draw/FrameDamage.h"

#include <cmath>
#include <cstring>

namespace velmora {
namespace {

using Batch = DrawList::Batch;
using Vertex = DrawList::Vertex;

/// So many rectangles at most. Each is one more pass over what touches it.
constexpr std::size_t MAX_AREAS = 16;
/// Two areas become one when the box round both is at most so many pixels larger than they are together.
constexpr float JOINING_SLACK = 32 * 32;
/// How many batches that have come or gone are passed over to pair those after them.
constexpr std::size_t MAX_PASSED = 8;
/// Beyond this share of the frame, drawing it all costs hardly more than drawing the areas.
constexpr float MAX_SHARE = 0.6f;
/// A run that has come or gone adds the boxes of its triangles when it has at most so many, as the sparks of
/// an effect do, and its own box when it has more.
constexpr int MAX_TRIANGLES_APART = 64;

float Area(const Rect& rect) { return rect.Width() * rect.Height(); }

/// The pixels that a box may touch, with one to spare for the rounding of the edges that were cut.
Rect Pixels(const Rect& box) {
  return {{std::floor(box.min.x) - 1, std::floor(box.min.y) - 1},
          {std::ceil(box.max.x) + 1, std::ceil(box.max.y) + 1}};
}

bool IsSame(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }

Rect BoxOf(const Vertex& a, const Vertex& b, const Vertex& c) {
  return {{std::min({a.position.x, b.position.x, c.position.x}),
           std::min({a.position.y, b.position.y, c.position.y})},
          {std::max({a.position.x, b.position.x, c.position.x}),
           std::max({a.position.y, b.position.y, c.position.y})}};
}

/// Whether two runs lay the same polygons.
bool AreSame(const FrameDamage::RunOf& a, const FrameDamage::RunOf& b) {
  const int vertices = a.VertexEnd() - a.VertexStart();
  const int indices = a.IndexEnd() - a.IndexStart();
  if (a.batch->surface != b.batch->surface || vertices != b.VertexEnd() - b.VertexStart() ||
      indices != b.IndexEnd() - b.IndexStart() ||
      std::memcmp(&a.batch->vertices[a.VertexStart()], &b.batch->vertices[b.VertexStart()],
                  vertices * sizeof(Vertex)) != 0)
    return false;
  for (int i = 0; i < indices; ++i) {
    if (a.batch->indices[a.IndexStart() + i] - a.VertexStart() !=
        b.batch->indices[b.IndexStart() + i] - b.VertexStart())
      return false;
  }
  return true;
}

/// The runs of a list in the order in which they were added.
void Flatten(const DrawList& list, std::vector<FrameDamage::RunOf>& runs) {
  runs.assign(list.RunCount(), {});
  for (const Batch& batch : list.Batches()) {
    for (std::size_t run = 0; run < batch.runs.size(); ++run) runs[batch.runs[run].sequence] = {&batch, run};
  }
}

}  // namespace

std::span<const Rect> FrameDamage::Next(const DrawList& list,
                                        const std::function<bool(const Surface&)>& isShown, int endRun) {
  frame = {{0, 0}, {static_cast<float>(list.Width()), static_cast<float>(list.Height())}};
  areas.clear();
  changes.clear();
  changingRun = 0;
  isWhole = NeedsWhole(list);
  if (!isWhole) {
    for (const auto& [surface, box] : unshown) {
      if (!isShown || isShown(surface)) Add(box);
    }
    Flatten(last, runsBefore);
    Flatten(list, runsNow);
    runsBefore.resize(std::min(runsBefore.size(), static_cast<std::size_t>(lastEnd)));
    runsNow.resize(std::min(runsNow.size(), static_cast<std::size_t>(endRun)));
    // Runs are paired in their order. A run that has come or gone between them is passed over, so that
    // those after it are still compared with their own.
    const auto isSame = [&](std::size_t a, std::size_t b) {
      return a < runsBefore.size() && b < runsNow.size() && AreSame(runsBefore[a], runsNow[b]);
    };
    for (std::size_t a = 0, b = 0; a < runsBefore.size() || b < runsNow.size();) {
      if (isSame(a, b)) {
        ++a;
        ++b;
        continue;
      }
      std::size_t passed = 1;
      while (passed <= MAX_PASSED && !isSame(a + passed, b) && !isSame(a, b + passed)) ++passed;
      changingRun = static_cast<int>(b);
      if (isSame(a + passed, b)) {
        for (; passed > 0; --passed) AddShape(runsBefore[a++]);
      } else if (isSame(a, b + passed)) {
        for (; passed > 0; --passed, changingRun = static_cast<int>(++b)) AddShape(runsNow[b]);
      } else if (a >= runsBefore.size() || b >= runsNow.size()) {
        if (a < runsBefore.size()) AddShape(runsBefore[a++]);
        if (b < runsNow.size()) AddShape(runsNow[b++]);
      } else {
        Compare(runsBefore[a++], runsNow[b++]);
      }
    }
    Merge();
    float changed = 0;
    for (const Rect& area : areas) changed += Area(area);
    isWhole = changed > MAX_SHARE * Area(frame);
  }
  if (isWhole) areas.assign({frame});
  unshown.clear();
  for (const Batch& batch : list.Batches()) {
    if (isShown && !isShown(batch.surface)) unshown.emplace_back(batch.surface, batch.bounds);
  }
  last = list;
  lastEnd = endRun;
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

void FrameDamage::AddShape(const RunOf& run) {
  const int first = run.IndexStart();
  const int end = run.IndexEnd();
  if (end - first > 3 * MAX_TRIANGLES_APART) return Add(run.Bounds());
  const Vertex* vertices = run.batch->vertices.data();
  const int* indices = run.batch->indices.data();
  for (int corner = first; corner < end; corner += 3)
    Add(BoxOf(vertices[indices[corner]], vertices[indices[corner + 1]], vertices[indices[corner + 2]]));
}

void FrameDamage::Compare(const RunOf& before, const RunOf& now) {
  if (before.batch->surface != now.batch->surface) {
    AddShape(before);
    AddShape(now);
    return;
  }
  // Triangle by triangle, so that a run of things far apart costs only those that have moved, and those that
  // have come or gone, as the sparks of an effect do, only where they lie. Outside the boxes added, each
  // pixel is touched by the same triangles in the same order as before.
  const Vertex* a = before.batch->vertices.data();
  const Vertex* b = now.batch->vertices.data();
  const int* indicesA = &before.batch->indices[before.IndexStart()];
  const int* indicesB = &now.batch->indices[now.IndexStart()];
  const int cornersA = before.IndexEnd() - before.IndexStart();
  const int cornersB = now.IndexEnd() - now.IndexStart();
  const auto boxOf = [](const Vertex* vertices, const int* corner) {
    return BoxOf(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]]);
  };
  const int common = std::min(cornersA, cornersB);
  for (int corner = 0; corner < common; corner += 3) {
    const int* indexA = indicesA + corner;
    const int* indexB = indicesB + corner;
    if (IsSame(a[indexA[0]], b[indexB[0]]) && IsSame(a[indexA[1]], b[indexB[1]]) &&
        IsSame(a[indexA[2]], b[indexB[2]]))
      continue;
    Add(boxOf(a, indexA));
    Add(boxOf(b, indexB));
  }
  for (int corner = common; corner < cornersA; corner += 3) Add(boxOf(a, indicesA + corner));
  for (int corner = common; corner < cornersB; corner += 3) Add(boxOf(b, indicesB + corner));
}

void FrameDamage::Add(const Rect& box) {
  Rect area = Pixels(box).Intersect(frame);
  if (area.IsEmpty()) return;
  changes.push_back({changingRun, Area(area)});
  Join(area);
}

void FrameDamage::Join(Rect area) {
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
  if (areas.size() > 4 * MAX_AREAS) Merge();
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
    Join(joined);
  }
}

}  // namespace velmora
