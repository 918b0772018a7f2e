#include "engine/draw/DrawList.h"

#include <cmath>
#include <cstring>

namespace velmora {
namespace {

/// How many batches a run may slip beneath to join one of its own surface.
constexpr std::size_t LOOK_BACK = 24;
/// Corners lie on a grid of so many steps to a pixel, as a graphics card puts them, and texture coordinates
/// on one of so many steps to the texture. A figure that breathes by a thousandth of a pixel a frame thus
/// changes nothing in most frames, and a frame that changes nothing need not be drawn.
constexpr float POSITION_STEPS = 16;
constexpr float UV_STEPS = 1 << 16;

Vec2 Snapped(Vec2 point, float steps) {
  return {std::nearbyint(point.x * steps) / steps, std::nearbyint(point.y * steps) / steps};
}

void Empty(DrawList::Batch& batch) {
  batch.surface = {};
  batch.vertices.clear();
  batch.indices.clear();
  batch.runs.clear();
}

bool Overlaps(const DrawList::Batch& batch, const Rect& area) {
  const auto touches = [&](const Rect& other) { return !other.Intersect(area).IsEmpty(); };
  return touches(batch.bounds) && std::ranges::any_of(batch.runs, touches, &DrawList::Run::bounds);
}

template <class T>
bool HaveSameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

}  // namespace

void DrawList::Begin(int frameWidth, int frameHeight) {
  width = frameWidth;
  height = frameHeight;
  while (batchCount > 0) Empty(batches[--batchCount]);
  runCount = 0;
}

void DrawList::Add(const Surface& surface, const Polygon& polygon, const Rect& bounds, PackedColor color) {
  if (surface != run.surface) {
    EndRun();
    run.surface = surface;
  }
  run.bounds = run.vertices.empty() ? bounds : run.bounds.Union(bounds);

  const int first = static_cast<int>(run.vertices.size());
  const Vec2 uvScale = surface.UvScale();
  for (const Polygon::Corner& corner : polygon.Corners()) {
    const Vec2 uv{std::clamp(corner.uv.x, 0.f, 1.f), std::clamp(corner.uv.y, 0.f, 1.f)};
    run.vertices.push_back(
        {Snapped(corner.position, POSITION_STEPS), color, Snapped(uv * uvScale, UV_STEPS)});
  }
  for (int corner = first + 2; corner < std::ssize(run.vertices); ++corner) {
    for (const int index : {first, corner - 1, corner}) run.indices.push_back(index);
  }
}

void DrawList::EndRun() {
  if (run.vertices.empty()) return;
  Batch& batch = BatchForRun();
  const int first = static_cast<int>(batch.vertices.size());
  for (int& index : run.indices) index += first;
  batch.vertices.insert(batch.vertices.end(), run.vertices.begin(), run.vertices.end());
  batch.indices.insert(batch.indices.end(), run.indices.begin(), run.indices.end());
  batch.bounds = batch.runs.empty() ? run.bounds : batch.bounds.Union(run.bounds);
  batch.runs.push_back({run.bounds, static_cast<int>(batch.vertices.size()),
                        static_cast<int>(batch.indices.size()), runCount++});
  Empty(run);
}

DrawList::Batch& DrawList::BatchForRun() {
  for (std::size_t back = 1; back <= std::min(batchCount, LOOK_BACK); ++back) {
    Batch& batch = batches[batchCount - back];
    if (batch.surface == run.surface) return batch;
    if (Overlaps(batch, run.bounds)) break;
  }
  if (batchCount == batches.size()) batches.emplace_back();
  Batch& batch = batches[batchCount++];
  batch.surface = run.surface;
  return batch;
}

void DrawList::End() {
  EndRun();
  // Only now are the revisions known: drawing a text may add glyphs to a texture that is in the list already.
  for (Batch& batch : std::span(batches.data(), batchCount)) {
    batch.revision = batch.surface.texture ? batch.surface.texture->revision : 0;
  }
}

bool DrawList::operator==(const DrawList& other) const {
  return width == other.width && height == other.height &&
         std::ranges::equal(Batches(), other.Batches(), [](const Batch& a, const Batch& b) {
           return a.surface == b.surface && a.revision == b.revision &&
                  HaveSameBytes(a.vertices, b.vertices) && HaveSameBytes(a.indices, b.indices);
         });
}

}  // namespace velmora
