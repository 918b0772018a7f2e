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
  };
  struct Mask {
    const FigureMask* component;
    Rect area;
  };

  void Collect(const Node& node, Inherited inherited);
  std::vector<Rect> MaskedClips(const Entry& entry) const;

  DrawList current;
  DrawList previous;
  Transform worldToPixels;
  std::vector<Entry> entries;
  std::vector<Mask> masks;
};

}  // namespace velmora
