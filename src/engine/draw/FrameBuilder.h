#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "engine/draw/DrawList.h"
#include "engine/scene/Node.h"

namespace velmora {

class FigureMask;
class Graphic;

/// Makes draw lists of the running engine's scene: by sorting order, and within an order by the tree's. It
/// needs no window.
class FrameBuilder {
 public:
  /// The screen as it is now, at a size in pixels. The list holds until the next call.
  const DrawList& Build(int width, int height);
  const DrawList& Last() const { return current; }
  /// Whether the last list gives another picture than the one before it.
  bool HasChanged() const { return current != previous; }

  /// Whether a surface is ready where the frame is drawn. A frame is shown without a picture that is late,
  /// so an `Opaque` picture hides what lies beneath it only once its own surfaces are ready, and that shows
  /// until then. Unset, as for screenshots, which wait for everything, all are.
  std::function<bool(const Surface&)> isReady;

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
    const Node* node;

    bool Hides(const Entry& entry) const {
      return entry.inherited.order < order || (entry.inherited.order == order && entry.sequence < sequence);
    }
  };

  /// A backdrop over the whole frame, and the nodes from the root down to it. The subtrees that lie wholly
  /// beneath it are not walked.
  struct Backdrop {
    int order;
    std::vector<const Node*> path;
    /// Whether the walk has come to it, so that what follows in the tree's order may lie above it.
    bool isReached = false;
  };
  /// What is known of a subtree without walking it.
  struct Summary {
    /// The highest order set below its root, if any is.
    int highestOrder = std::numeric_limits<int>::min();
    /// Masks may cut graphics outside their subtree.
    bool hasMask = false;
  };

  /// What the walk makes of a component.
  enum class Kind { Other, Graphic, Mask, Opaque };

  /// Applies what a node hands down. False when nothing on it or below it can be seen.
  bool Inherit(const Node& node, Inherited& inherited) const;
  Rect Area(const Node& node, const Inherited& inherited) const;
  void Collect(const Node& node, Inherited inherited);
  Kind KindOf(const Component& component);
  /// Whether a node with an `Opaque` is drawn as it is, without fading or turning, by graphics that hide
  /// their rectangle.
  bool IsSolid(const Node& node, const Inherited& inherited) const;
  /// Whether the surfaces that a node's graphics draw from are ready, so that an opaque one hides.
  bool IsDrawnFrom(const Node& node, const Rect& frame);
  /// The last frame's backdrop over the whole frame, if it still is one.
  std::optional<Backdrop> FindBackdrop(const Rect& frame);
  bool IsWhollyBeneathBackdrop(const Node& node, int order);
  const Summary& SummaryOf(const Node& node);
  /// Where an entry may be seen. Empty when it is hidden.
  std::span<const Rect> VisibleClips(const Entry& entry);
  std::vector<Rect> MaskedClips(const Entry& entry) const;
  /// Finds the surfaces of the hidden graphics when they are others than in the last frame, or when asked to
  /// look again, since a graphic may have come to draw from another.
  void KeepHiddenSurfaces(bool evenIfSame);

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
  /// Where the graphics of an opaque node are painted, unseen, to learn what they draw from.
  DrawList probe;

  std::optional<Backdrop> backdrop;
  Ref<const Node> lastBackdrop;
  /// Frames since the hidden graphics were last all walked, to keep their textures.
  int framesSinceFullWalk = 0;
  std::unordered_map<const Node*, Summary> summaries;
  std::uint64_t summariesRevision = 0;
  std::vector<std::pair<const std::type_info*, Kind>> kinds;
};

}  // namespace velmora
