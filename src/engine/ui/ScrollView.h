#pragma once

#include "engine/base/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Axis.h"

namespace velmora {

class Scrollbar;

/// A window onto a larger child, the content, which the player moves by dragging or with the wheel. The
/// content glides on after a drag and springs back from beyond its ends. Code may move or tween it freely;
/// as templates anchor it, its anchored y is 0 at the top and grows as the list scrolls down.
class ScrollView : public Component, public PointerHandler {
 public:
  enum class Direction { Vertical, Horizontal, Both };

  /// Raised with the normalised position in every frame in which the content has moved, whoever moved it.
  Event<Vec2> OnChanged;

  Node& Content() const { return *content; }
  /// Whether the node lies on one of the cues that show that more lies beyond an end, which are drawn over
  /// the content at that edge on purpose.
  bool IsOnCue(const Node& node) const {
    return (startCue && node.IsWithin(*startCue)) || (endCue && node.IsWithin(*endCue));
  }
  /// From 0, at the left and the top, to 1.
  Vec2 NormalizedPosition() const;
  /// These lay the content out first, and stop its glide.
  void SetNormalizedPosition(Vec2 position);
  void ScrollToStart() { SetNormalizedPosition({}); }
  /// Brings a node of the content as near to the middle as the ends allow.
  void CenterOn(const Node& target);
  /// Glides the content the least way that shows the node of the content whole, or, if it is larger than the
  /// view, from its start.
  void Reveal(const Node& target);
  /// Whether all of the node lies within the view, along the axes on which the view scrolls.
  bool ShowsWhole(const Node& target) const;
  /// Whether the view is large enough to show all of the node.
  bool Fits(const Node& target) const;
  void StopMovement();
  bool IsDragging() const { return isDragging; }
  /// The real time of the last frame in which the content moved, whoever moved it.
  double MovedAt() const { return movedAt; }

  void Describe(Fields& fields) override;

  Direction direction = Direction::Vertical;
  /// Whether the content can be pulled beyond its ends.
  bool isElastic = true;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

  bool Moves(Axis axis) const;
  /// `target` on the axes along which it scrolls, and the content's present place on the other.
  Vec2 Constrained(Vec2 target) const;
  /// The anchored positions between which the content leaves no gap.
  Rect Limits() const;
  Vec2 Clamped(Vec2 position) const;
  /// The node's rectangle in the view's own space.
  Rect RectOf(const Node& target) const;
  void Glide(float seconds);
  void ReportMove();
  void FollowScrollbar(float value);
  Axis MainAxis() const { return direction == Direction::Horizontal ? Axis::Horizontal : Axis::Vertical; }

  void ShowCues();

  Ref<Node> content;
  Ref<Scrollbar> scrollbar;
  /// Shown while more of the content lies beyond the start or the end, such as a fade at that edge.
  Ref<Node> startCue;
  Ref<Node> endCue;

  bool isDragging = false;
  bool isMovingScrollbar = false;
  /// Where the drag would have put the content if its ends did not hold it back.
  Vec2 pulledTo;
  Vec2 velocity;
  Tween reveal;
  Vec2 lastFramePosition;
  Vec2 reportedPosition;
  double movedAt = -1e9;
};

}  // namespace velmora
