#pragma once

#include <span>
#include <vector>

#include "engine/draw/Polygon.h"
#include "engine/draw/Surface.h"

namespace velmora {

/// A colour with its opacity multiplied in. With an opacity of 0 it only adds light.
using PackedColor = std::array<std::uint8_t, 4>;

/// One frame as triangles, in pixels from the top left, in as few batches as its overlaps allow.
class DrawList {
 public:
  struct Vertex {
    Vec2 position;
    PackedColor color;
    Vec2 uv;
  };

  /// Polygons of one surface that were added one after another, and the box round them.
  struct Run {
    Rect bounds;
    /// Where its vertices and indices end in the batch. They begin where those of the run before end.
    int vertexEnd = 0;
    int indexEnd = 0;
    /// Its place among all the runs of the list, in the order in which they were added. A run slips only
    /// beneath batches that it does not overlap, so the list gives the picture of its runs drawn in this
    /// order.
    int sequence = 0;
  };

  /// One draw call. The three corners of a triangle have one colour.
  struct Batch {
    Surface surface;
    unsigned revision = 0;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    /// Its runs of polygons in their order, and the box round all of them.
    std::vector<Run> runs;
    Rect bounds;
  };

  /// Empties the list and keeps its memory.
  void Begin(int frameWidth, int frameHeight);
  /// Puts a polygon over all before it.
  void Add(const Surface& surface, const Polygon& polygon, const Rect& bounds, PackedColor color);
  /// Polygons of one surface form a run, which joins a batch as a whole. A run should end with its graphic.
  void EndRun();
  void End();

  int Width() const { return width; }
  int Height() const { return height; }
  std::span<const Batch> Batches() const { return {batches.data(), batchCount}; }
  int RunCount() const { return runCount; }

  /// Whether both give the same picture.
  bool operator==(const DrawList& other) const;

  /// Surfaces of graphics that are live but wholly hidden, such as those beneath a backdrop. They are not
  /// drawn, but their copies are kept, so that nothing is decoded again when the graphics come back into
  /// view.
  std::vector<Surface> kept;

 private:
  Batch& BatchForRun();

  int width = 0;
  int height = 0;
  std::vector<Batch> batches;
  std::size_t batchCount = 0;
  int runCount = 0;
  Batch run;
};

}  // namespace velmora
