#pragma once

#include <set>

#include "engine/base/Ref.h"
#include "engine/testing/Driver.h"
#include "engine/text/Text.h"

namespace velmora {

/// Fails the test whenever a fly-out or a toast crosses the letters of a text, a girl's face, what a picture
/// marks with `KeptClear`, or a popup or an info bubble that opened after it was shown, at any frame of its
/// life. Letters that the window of a list has scrolled out of sight do not count. It looks after each frame
/// that the driver runs.
///
/// Words and faces that a popup's panel hides, or an opaque picture drawn after them, do not count; neither
/// do the counter that a number flies to, once it is on its way, nor another fly-out or toast.
class CrossingWatch : public Object {
 public:
  explicit CrossingWatch(Driver& driver);
  ~CrossingWatch() override;
  CrossingWatch(const CrossingWatch&) = delete;
  CrossingWatch& operator=(const CrossingWatch&) = delete;

  /// Every crossing so far, once for each pair: "\"+100\" crosses \"Velmora Airfield\"".
  const std::vector<std::string>& Crossings() const { return crossings; }

  /// Whether the frame of each crossing is kept in `failed/`, beside the frame that a failed test ends on.
  bool keepsPictures = true;

 private:
  struct Seen {
    Ref<Node> node;
    int firstFrame = 0;
    std::set<std::string> reported;
  };

  /// What is looked at, of all that the scene shows, in the tree's order.
  struct Cast {
    std::vector<Component*> movers, popups, figures, bubbles;
    /// The first text of each node, as the driver reads them.
    std::vector<const Text*> texts;
  };

  void Look();
  void Gather();
  /// The record of something live, made on the frame that it is first seen.
  Seen& Note(std::vector<Seen>& list, Node& node);

  Driver& driver;
  Cast cast;
  int frame = 0;
  std::vector<Seen> movers;
  std::vector<Seen> popups;
  std::vector<Seen> bubbles;
  std::vector<std::string> crossings;
};

}  // namespace velmora
