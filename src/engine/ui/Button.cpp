#include "engine/ui/Button.h"

#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Axis.h"
#include "engine/ui/HitArea.h"

namespace velmora {
namespace {

constexpr float PRESSED_SCALE = 0.92f;
/// A wide row would lurch at that scale, so no button loses more than this many units.
constexpr float MAX_SHRINK = 24;
constexpr float PRESS_SECONDS = 0.07f;
constexpr float RELEASE_SECONDS = 0.25f;
/// A button that is still moving after this long is swaying where it stands, not coming into place.
constexpr float LONGEST_ARRIVAL_SECONDS = 2;

struct AnyClick {
  Event<Button&> event;
  /// How many taps are being answered, and how many `Unbidden` live.
  int answering = 0;
  int unbidden = 0;
};

}  // namespace

Event<Button&>& Button::OnAnyClick() { return Service<AnyClick>().event; }

bool Button::IsAnsweringTap() {
  const AnyClick& clicks = Service<AnyClick>();
  return clicks.answering > 0 && clicks.unbidden == 0;
}

Button::Unbidden::Unbidden() { ++Service<AnyClick>().unbidden; }
Button::Unbidden::~Unbidden() { --Service<AnyClick>().unbidden; }
Button::Answering::Answering() { ++Service<AnyClick>().answering; }
Button::Answering::~Answering() { --Service<AnyClick>().answering; }

void Button::Describe(Fields& fields) {
  fields.Optional("sound", sound);
  fields.Optional("greys", greys);
  fields.Optional("lookNode", lookNode);
  // The shade behind a popup is a button too, and has to hold still.
  springs = lookNode || !SpansBothAxes(GetNode());
  fields.Optional("springs", springs);
  fields.Optional("spends", spends);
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
  const Answering answering;
  Act();
  OnClick.Raise();
  OnAnyClick().Raise(*this);
}

void Button::HoldOff(float seconds) {
  heldOffUntil = std::max(heldOffUntil, Time().realNow + seconds);
  // A press that arrives in the next frame was made before this one was drawn, however long that took.
  heldOffFrame = Time().frame + 1;
}

bool Button::IsHoldingOff() const { return Time().realNow < heldOffUntil || Time().frame <= heldOffFrame; }

void Button::HoldOffUntilSeen() {
  isWary = true;
  if (!IsLive()) return;
  watch.Stop();
  watch = StartRoutine(WatchUntilStill());
}

Routine Button::WatchUntilStill() {
  const double shownAt = Time().realNow;
  Rect last = GetNode().WorldRect();
  HoldOff(REACTION_SECONDS);
  // Each frame in which it has moved puts the end of the hold-off a reaction time after that frame.
  while (Time().realNow < heldOffUntil && Time().realNow < shownAt + LONGEST_ARRIVAL_SECONDS) {
    co_await NextFrame();
    const Rect now = GetNode().WorldRect();
    if (now != std::exchange(last, now)) HoldOff(REACTION_SECONDS);
  }
}

void HoldOffButtons(const Node& node, float seconds) {
  for (const Ref<Button>& button : node.GetAllBelow<Button>(Hidden::Include)) button->HoldOff(seconds);
}

void Button::OnCreate() { MakeHittable(GetNode()); }

void Button::OnEnable() {
  HoldOff(APPEARING_SECONDS);
  if (isWary) HoldOffUntilSeen();
}

void Button::OnDisable() {
  isHeld = false;
  spring.Kill();
  if (squash != 1) SetSquash(1);
}

void Button::OnPointerDown(const PointerEvent&) {
  isPressSwallowed = IsHoldingOff();
  if (!Responds() || isPressSwallowed) return;
  if (springs) {
    isHeld = true;
    const Vec2 size = Look().Size();
    SpringTo(std::max(PRESSED_SCALE, 1 - MAX_SHRINK / std::max({size.x, size.y, 1.f})), PRESS_SECONDS,
             Ease::OutQuad);
  }
  OnDown.Raise();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!std::exchange(isPressSwallowed, false)) Click();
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
