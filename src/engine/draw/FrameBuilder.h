#pragma once

#include "engine/draw/DrawList.h"

namespace velmora {

class FigureMask;
class Graphic;
class Node;

/// Makes draw lists of the running engine's scene: by sorting order, and within an order by the tree's. It
/// needs no window.
class FrameBuilder {
 public:
  /// The screen as it is now, at a size in pixels. The list holds until the next call.
  const DrawList& Build(int width, int height);
  const DrawList& Last() const { return current; }
  /// Whether the last list gives another picture than the one before it.
  bool HasChanged() const { return current != previous; }

 private:
  /// What a node hands down to its children.
  struct Inherited {
    int order = 0;
    float opacity = 1;
    const Material* material = nullptr;
    Rect clip;
  };
  struct Entry {
    Graphic* graphic;
    Inherited inherited;
    /// Its place in the tree's order.
    std::size_t sequence;
  };
  struct Mask {
    const FigureMask* component;
    Rect area;
  };

  /// An opaque rectangle, which hides the graphics before it in the tree's order that share its sorting order
  /// or lie below it.
  struct Cover {
    std::size_t sequence;
    int order;
    Rect area;

    bool Hides(const Entry& entry) const {
      return entry.inherited.order < order || (entry.inherited.order == order && entry.sequence < sequence);
    }
  };

  void Collect(const Node& node, Inherited inherited);
  /// Whether the graphics of a node, from `first` on, are drawn as they are, without fading or turning.
  bool AreSolid(const Node& node, const Inherited& inherited, std::size_t first) const;
  /// Where an entry may be seen. Empty when it is hidden.
  std::span<const Rect> VisibleClips(const Entry& entry);
  std::vector<Rect> MaskedClips(const Entry& entry) const;
  /// Finds the surfaces of the hidden graphics when they are others than in the last frame.
  void KeepHiddenSurfaces();

  DrawList current;
  DrawList previous;
  Transform worldToPixels;
  std::vector<Entry> entries;
  std::vector<Mask> masks;
  std::vector<Cover> covers;
  std::vector<Rect> visible;
  std::vector<Entry> hidden;
  std::vector<Entry> lastHidden;
  std::vector<Surface> hiddenSurfaces;
  DrawList scratch;
};

}  // namespace velmora
