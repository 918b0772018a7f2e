#pragma once

#include <functional>
#include <limits>
#include <span>

#include "engine/draw/DrawList.h"

namespace velmora {

/// Tells a kept frame what to draw again for a new draw list. The lists are compared run by run, in the order
/// in which the runs were added, and triangle by triangle within a run, and the old and new boxes of what
/// differs are merged into a few rectangles of whole pixels. Everything that touches them is drawn again
/// within them, since what lies beneath shows through.
///
///     for (const Rect& area : damage.Next(list)) ...draw what touches the area, clipped to it...
class FrameDamage {
 public:
  /// The areas in which `list` may differ from the list before, in pixels. The whole frame the first time,
  /// after `Forget`, at another size, when a texture has changed its pixels, when a page of glyphs is new,
  /// and when so much has changed that drawing all costs hardly more.
  ///
  /// `isShown` tells which surfaces are drawn; those that are not ready yet are left out. Where they lay, the
  /// frame in which they are drawn at last differs too. With `endRun` only the runs before that place in each
  /// list count, the picture of which a layer beneath the others may keep.
  std::span<const Rect> Next(const DrawList& list, const std::function<bool(const Surface&)>& isShown = {},
                             int endRun = std::numeric_limits<int>::max());
  /// The surfaces that the last frame left out, since they were not ready, and where they lay.
  std::span<const std::pair<Surface, Rect>> Unshown() const { return unshown; }
  /// Whether the areas that `Next` gave last are the whole frame.
  bool IsWhole() const { return isWhole; }

  /// A change that `Next` found: the place of the run in the new list, or where it would stand had it not
  /// gone, and how many pixels its box covers.
  struct Change {
    int run = 0;
    float pixels = 0;
  };
  /// What the areas of the last `Next` came from, in the order of the runs. None when it was whole for a
  /// reason other than its share.
  std::span<const Change> Changes() const { return changes; }
  /// Makes the next frame whole, for when the kept one is lost.
  void Forget() { hasLast = false; }

  /// A run of a batch.
  struct RunOf {
    const DrawList::Batch* batch = nullptr;
    std::size_t run = 0;

    const Rect& Bounds() const { return batch->runs[run].bounds; }
    int VertexStart() const { return run == 0 ? 0 : batch->runs[run - 1].vertexEnd; }
    int VertexEnd() const { return batch->runs[run].vertexEnd; }
    int IndexStart() const { return run == 0 ? 0 : batch->runs[run - 1].indexEnd; }
    int IndexEnd() const { return batch->runs[run].indexEnd; }
  };

 private:
  /// Whether something has changed that the boxes of runs cannot tell.
  bool NeedsWhole(const DrawList& list) const;
  /// Adds what differs between two runs that stand at the same place.
  void Compare(const RunOf& before, const RunOf& now);
  void Add(const Rect& box);
  /// Adds where a run lies, by its triangles where they are few.
  void AddShape(const RunOf& run);
  /// Puts an area of pixels among the others, joining those that it may join.
  void Join(Rect area);
  void Merge();

  /// The surfaces that the last frame left out, and where.
  std::vector<std::pair<Surface, Rect>> unshown;
  DrawList last;
  bool hasLast = false;
  bool isWhole = true;
  int lastEnd = 0;
  Rect frame;
  std::vector<Rect> areas;
  std::vector<Change> changes;
  /// The place of the run whose boxes are being added.
  int changingRun = 0;
  std::vector<RunOf> runsBefore;
  std::vector<RunOf> runsNow;
};

}  // namespace velmora
