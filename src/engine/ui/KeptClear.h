#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace velmora {

class Text;

/// Marks a part of a picture that the messages floating over the screen keep clear of, as they do words: a
/// face in a portrait, an arrow that shows where to tap. `from` and `to` are the corners of that part, as
/// shares of the node's rectangle from its bottom left.
///
///     <image name="Icon"><KeptClear from="0.15 0.35" to="0.85 0.95"/></image>
class KeptClear final : public Component {
 public:
  void Describe(Fields& fields) override;

  /// The part in the world, less what a clipping node above it cuts off. Empty while it is not seen: hidden,
  /// faded nearly out, or outside the window of a list that has scrolled it away.
  Rect WorldBounds() const;
  /// Every part in the scene that is seen, in the world, with its node. One that a picture drawn after it
  /// hides wholly (see `Opaque`), as a screen's backdrop hides the map beneath it, is not seen.
  static std::vector<std::pair<const Node*, Rect>> AllInView();
  /// The letters of every text that is seen and every part that a picture marks, each less what a clipping
  /// node above it cuts off and none that an opaque picture drawn after it hides wholly, the words first:
  /// what a toast or a number that flies to its counter keeps clear of.
  static std::vector<std::pair<const Node*, Rect>> WordsAndParts();

  /// The buttons that a player may be about to tap, with words or without (a price, a tab's icon, a toggle,
  /// a close cross): those that are seen and that a tap at the middle of what they show would reach, each in
  /// the world and less what a clipping node above it cuts off. What a message keeps clear of, and what one
  /// that finds no clear spot covers as little of as it can.
  static std::vector<std::pair<const Node*, Rect>> Controls();
  /// Whether a text is a title: of a heading's size.
  static bool IsTitle(const Text& text);

  /// What of a rectangle of the node's in the world the clipping nodes above it leave seen.
  static Rect SeenPart(const Node& node, Rect world);

  Vec2 from{0, 0};
  Vec2 to{1, 1};
  /// Whether it marks a place that the player plays on, as a board of gems, rather than a picture: it is
  /// then among the `Controls`, while a tap at its middle reaches what lies beside it or nothing at all, and
  /// not kept clear as a face is.
  bool isControl = false;
};

/// The pictures that hide what is drawn before them where they lie, as the frame is drawn (see `Opaque`): a
/// screen's backdrop over the hub's map, which stays open beneath it. What lies wholly under one of them is
/// not seen, however plain it stands in the tree. It holds for the scene as it was when it was made.
class Covers {
 public:
  Covers();

  /// Whether a rectangle of the node's, in the world, lies wholly under a picture drawn after it.
  bool Hide(const Node& node, const Rect& world) const;

 private:
  struct Cover {
    std::size_t sequence;
    int order;
    Rect area;
  };

  /// In the tree's order, as the frame is drawn: a node's own pictures, then its children's.
  void Walk(const Node& node, bool isTinted);
  /// Whether its pictures are drawn as they are, upright and unfaded, so that they hide their rectangle.
  static bool IsSolid(const Node& node);

  std::unordered_map<const Node*, std::size_t> sequences;
  std::vector<Cover> covers;
};

}  // namespace velmora
