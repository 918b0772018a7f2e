#include "engine/ui/Button.h"

#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/input/Answering.h"
#include "engine/input/HitTest.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Axis.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/ScrollView.h"

namespace velmora {
namespace {

constexpr float PRESSED_SCALE = 0.92f;
/// A wide row would lurch at that scale, so no button loses more than this many units.
constexpr float MAX_SHRINK = 24;
constexpr float PRESS_SECONDS = 0.07f;
constexpr float RELEASE_SECONDS = 0.25f;
/// A button that has moved in every frame for this long is swaying where it stands, not coming into place.
constexpr float LONGEST_ARRIVAL_SECONDS = 2;
/// How far, in canvas units, a clip may cut into a button before the player would see that it is cut.
constexpr float CUT_TOLERANCE = 2;

struct AnyClick {
  Event<Button&> event;
};

/// Whether a list that holds the node has moved within the last reaction time.
bool IsInMovingList(const Node& node) {
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    const ScrollView* view = above->Get<ScrollView>();
    if (view && Time().realNow < view->MovedAt() + Button::REACTION_SECONDS) return true;
  }
  return false;
}

/// What a player has to see whole before a tap on the button may spend: the card of the list that holds it,
/// or the button alone where that card is larger than the list.
const Node& SeenPart(const ScrollView& view, const Node& button) {
  const Node* card = &button;
  while (card->Parent() && card->Parent() != &view.Content()) card = card->Parent();
  return view.Fits(*card) ? *card : button;
}

/// Whether a clipping node above it, or the edge of the screen, cuts into the node: a list's window, a
/// popup's panel or a card that clip, or the screen in a shape that leaves part of a panel beyond it.
bool IsCut(const Node& node) {
  const Rect shown = ClipAbove(node);
  const Rect own = node.WorldRect();
  const float tolerance = CUT_TOLERANCE * Screen::WORLD_PER_CANVAS_UNIT;
  return own.min.x < shown.min.x - tolerance || own.min.y < shown.min.y - tolerance ||
         own.max.x > shown.max.x + tolerance || own.max.y > shown.max.y + tolerance;
}

/// Each live list whose content holds the node, the innermost first.
template <typename Visit>
void ForEachList(const Node& node, Visit visit) {
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    ScrollView* view = above->Get<ScrollView>();
    if (view && view->IsLive() && node.IsWithin(view->Content())) visit(*view);
  }
}

}  // namespace

Event<Button&>& Button::OnAnyClick() { return Service<AnyClick>().event; }

void Button::Describe(Fields& fields) {
  fields.Optional("sound", sound);
  fields.Optional("greys", greys);
  fields.Optional("lookNode", lookNode);
  // The shade behind a popup is a button too, and has to hold still.
  springs = lookNode || !SpansBothAxes(GetNode());
  fields.Optional("springs", springs);
  fields.Optional("spends", spends);
  writtenAt = fields.Where();
  bool interactable = true;
  fields.Optional("interactable", interactable);
  SetInteractable(interactable);
}

void Button::SetInteractable(bool interactable) {
  if (std::exchange(isInteractable, interactable) == interactable) return;
  if (greys) Look().material = interactable ? std::nullopt : std::optional(Material{.isGrey = true});
  if (!interactable) Release();
}

void Button::Click() {
  if (!Responds()) return;
  const Answering answering(GetNode(), spends, writtenAt);
  Act();
  OnClick.Raise();
  OnAnyClick().Raise(*this);
}

void Button::HoldOff(float seconds) {
  heldOffUntil = std::max(heldOffUntil, Time().realNow + seconds);
  // A press that arrives in the next frame was made before this one was drawn, however long that took.
  heldOffFrame = Time().frame + 1;
}

bool Button::IsHoldingOff() const {
  const double now = Time().realNow;
  if (now < heldOffUntil || Time().frame <= heldOffFrame) return true;
  if (!spends) return false;
  // Its own press is over in the frame that takes it, for whatever else on the node acts on the press.
  const bool isBounce = Time().frame > pressedFrame && now < pressedAt + REACTION_SECONDS;
  const bool wasFingerElsewhere = Service<Input>().WasPressedOutside(GetNode(), REACTION_SECONDS);
  return isBounce || wasFingerElsewhere || IsInMovingList(GetNode());
}

bool Button::IsSeenWhole() const {
  if (!spends) return true;
  bool isWhole = true;
  ForEachList(GetNode(), [&](const ScrollView& view) {
    isWhole = isWhole && view.ShowsWhole(SeenPart(view, GetNode()));
  });
  return isWhole && !IsCut(GetNode());
}

void Button::BringIntoView() {
  ForEachList(GetNode(), [&](ScrollView& view) {
    if (const Node& part = SeenPart(view, GetNode()); !view.ShowsWhole(part)) view.Reveal(part);
  });
}

Rect Button::Place() const {
  const Node& node = GetNode();
  // Its own give under the finger is not a move.
  const Vec2 scale = &Look() == &node && squash != 1 ? node.Scale() / squash : node.Scale();
  const Transform above = node.Parent() ? node.Parent()->ToWorld() : Transform{};
  return (above * Transform::From(node.LocalPosition(), node.Rotation(), scale)).Bounds(node.LocalRect());
}

Routine Button::Watch() {
  Rect last = Place();
  HoldOff(REACTION_SECONDS);
  // Each frame of a move puts the end of the hold-off a reaction time after that frame. A move that follows
  // another within a reaction time carries it on, so that the turns of a sway do not begin it again.
  for (double movingSince = 0, movedAt = -1e9;;) {
    co_await NextFrame();
    const Rect now = Place();
    if (now == std::exchange(last, now)) continue;
    const double time = Time().realNow;
    if (time >= std::exchange(movedAt, time) + REACTION_SECONDS) movingSince = time;
    if (time < movingSince + LONGEST_ARRIVAL_SECONDS) HoldOff(REACTION_SECONDS);
  }
}

void HoldOffButtons(const Node& node, float seconds) {
  for (const Ref<Button>& button : node.GetAllBelow<Button>(Hidden::Include)) button->HoldOff(seconds);
}

void Button::OnCreate() { MakeHittable(GetNode()); }

void Button::OnEnable() {
  HoldOff(APPEARING_SECONDS);
  if (spends) WatchAgain();
}

void Button::SetSpends(bool value) {
  if (std::exchange(spends, value) == value) return;
  if (spends && IsLive()) WatchAgain();
}

void Button::WatchAgain() {
  watch.Stop();
  watch = StartRoutine(Watch());
}

void Button::OnDisable() {
  isHeld = false;
  spring.Kill();
  if (squash != 1) SetSquash(1);
}

void Button::OnPointerDown(const PointerEvent&) {
  isPressSwallowed = IsHoldingOff();
  if (!Responds() || isPressSwallowed) return;
  if (!IsSeenWhole()) {
    isPressSwallowed = true;
    return BringIntoView();
  }
  if (spends) {
    pressedAt = Time().realNow;
    pressedFrame = Time().frame;
  }
  if (springs) {
    isHeld = true;
    const Vec2 size = Look().Size();
    SpringTo(std::max(PRESSED_SCALE, 1 - MAX_SHRINK / std::max({size.x, size.y, 1.f})), PRESS_SECONDS,
             Ease::OutQuad);
  }
  OnDown.Raise();
}

void Button::OnPointerUp(const PointerEvent&) {
  // A slow tap is over only as the finger lifts, and the next one is a second tap from then on.
  if (spends && !isPressSwallowed) {
    pressedAt = Time().realNow;
    pressedFrame = Time().frame;
  }
  Release();
}

void Button::OnPointerClick(const PointerEvent& event) {
  // A finger drawn off a price and back has had second thoughts, or was on its way elsewhere.
  const bool isDrawnOff = spends && event.hasStrayed;
  if (!std::exchange(isPressSwallowed, false) && !isDrawnOff) Click();
}

void Button::OnClickCancelled(const PointerEvent&) {
  isPressSwallowed = false;
  Release();
}

void Button::Release() {
  if (std::exchange(isHeld, false)) SpringTo(1, RELEASE_SECONDS, Ease::OutBack);
}

void Button::SpringTo(float target, float seconds, Ease ease) {
  spring.Kill();
  spring = tween::Float(*this, squash, target, seconds, [this](float value) { SetSquash(value); })
               .SetEase(ease)
               .InRealTime();
}

void Button::SetSquash(float value) {
  Node& look = Look();
  // Somebody else may have scaled the node meanwhile, and that scale is then the one to return to.
  if (look.Scale() != squashedScale) restScale = look.Scale();
  squash = value;
  squashedScale = restScale * squash;
  look.SetScale(squashedScale);
}

}  // namespace velmora
