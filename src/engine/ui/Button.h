#pragma once

#include "engine/base/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/tween/Tween.h"

namespace velmora {

/// Makes its node something to tap. It gives way under the pointer and is greyed while it is not
/// interactable. A disabled one keeps its look. Either way a button that does not respond swallows the tap.
class Button : public Component, public PointerHandler {
 public:
  Event<> OnClick;
  Event<> OnDown;
  /// Raised after `OnClick` of any button, which is how the game gives them their sounds.
  static Event<Button&>& OnAnyClick();

  bool IsInteractable() const { return isInteractable; }
  void SetInteractable(bool interactable);
  /// Live and interactable.
  bool Responds() const { return IsLive() && isInteractable; }
  /// Does what a tap does.
  void Click();

  /// Swallows the taps that begin within this many seconds of real time: those that were meant for what lay
  /// there before the button came. Each time it is shown it does so for `APPEARING_SECONDS`, and whoever
  /// moves it into place for longer says so.
  void HoldOff(float seconds);
  /// Whether a tap that began now would be swallowed so, or, for one that `Spends`, as that says.
  bool IsHoldingOff() const;
  /// About as long as a player takes to see that something new is under the finger.
  static constexpr float APPEARING_SECONDS = 0.3f;

  /// How long a player takes to notice what has just stopped under the finger, and to lift it.
  static constexpr float REACTION_SECONDS = 0.3f;

  /// It spends crystals or cash, or opens an offer that does. Such a button answers only a tap that the
  /// player meant for it: it holds off each time it is shown, and whenever it moves, for as long as it moves
  /// and for `REACTION_SECONDS` after it stands still (unless it goes on moving, as what sways does), and
  /// also for `REACTION_SECONDS` after the list that holds it has moved, after a press that landed on
  /// anything else, and after a press of its own. So a tap meant for what lay there before, or one that falls
  /// through a popup as it closes, buys nothing, and a double tap buys once.
  ///
  /// Nor does it answer while any of it is hidden. A tap reaches only the part that is drawn; one there on a
  /// card that the edge of a list cuts off glides the list until the card is seen whole, and a tap after that
  /// may buy. What anything else cuts (a panel or card that clips, the edge of the screen) cannot be brought
  /// into view, so the tap is ignored.
  bool Spends() const { return spends; }
  /// Whether the lists that hold it show all of its card, or, where a card is larger than the list, all of
  /// the button, and no other clip or the edge of the screen cuts into the button. Always so of a button that
  /// does not spend.
  bool IsSeenWhole() const;
  /// Templates say it with `spends="true"`; code may say it of a button that is already shown.
  void SetSpends(bool value);

  void Describe(Fields& fields) override;

  /// For the handlers of `OnAnyClick`: the id of a sound in place of the usual one; empty for silence.
  std::optional<std::string> sound;
  bool springs = true;
  bool greys = true;
  /// What springs and is greyed, when that is not the button's own node.
  Ref<Node> lookNode;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// What a derived widget does on a click, ahead of `OnClick`.
  virtual void Act() {}

 private:
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnClickCancelled(const PointerEvent&) override;
  bool ListensWhileDisabled() const override { return true; }

  Node& Look() const { return lookNode ? *lookNode : GetNode(); }
  void Release();
  void SpringTo(float target, float seconds, Ease ease);
  void SetSquash(float value);
  /// Holds off while the button moves, by its own doing or that of anything above it, and for
  /// `REACTION_SECONDS` after it has stopped.
  Routine Watch();
  /// Where it stands in the world.
  Rect Place() const;
  void WatchAgain();
  /// Glides each list that cuts off its card until the card is seen whole.
  void BringIntoView();

  bool isInteractable = true;
  bool spends = false;
  /// Where its template wrote it, for the messages about what it charged.
  std::string writtenAt;
  bool isHeld = false;
  /// The press under way began while the button held off.
  bool isPressSwallowed = false;
  double heldOffUntil = 0;
  long heldOffFrame = -1;
  /// When it last took a press, or that press was let go, if it spends.
  double pressedAt = -1e9;
  long pressedFrame = -1;
  RoutineHandle watch;
  Tween spring;
  /// The factor on the look's scale, that scale without it, and the product as it was last set.
  float squash = 1;
  Vec2 restScale;
  Vec2 squashedScale;
};

/// `HoldOff` on every button at or below the node, shown or not: for a panel that is still moving into place.
void HoldOffButtons(const Node& node, float seconds);

}  // namespace velmora
