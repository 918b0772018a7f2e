#include "engine/input/PointerRouter.h"

#include <ranges>

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/input/Answering.h"
#include "engine/input/HitTest.h"

namespace velmora {
namespace {

/// A held pointer's way is searched for objects in steps of this length.
constexpr float SWEEP_STEP = 12;

using Method = void (PointerHandler::*)(const PointerEvent&);

/// Tells the node's handlers, and says whether one of them took the event.
bool Send(const Node* node, Method method, const PointerEvent& event) {
  bool isTaken = false;
  if (!node) return false;
  const Answering answering(*node);
  // By index: a handler may add components.
  for (std::size_t i = 0; i < node->Components().size() && node->IsActiveInScene(); ++i) {
    Component* component = node->Components()[i].get();
    auto* handler = dynamic_cast<PointerHandler*>(component);
    if (!handler || !(component->IsLive() || handler->ListensWhileDisabled())) continue;
    event.isPassedOn = false;
    Guarded([&] { (handler->*method)(event); });
    isTaken |= !event.isPassedOn;
  }
  return isTaken;
}

/// Sends the event upwards, no further than `last`, until a node takes it. Gives that node.
Node* Bubble(Node* node, Method method, const PointerEvent& event, const Node* last = nullptr) {
  for (; node; node = node == last ? nullptr : node->Parent()) {
    if (Send(node, method, event)) return node;
  }
  return nullptr;
}

Node* CommonAncestor(Node* first, const Node* second) {
  if (!second) return nullptr;
  while (first && !second->IsWithin(*first)) first = first->Parent();
  return first;
}

}  // namespace

PointerEvent PointerRouter::MakeEvent(Vec2 delta) const {
  return {.position = position,
          .delta = delta,
          .pressPosition = pressPosition,
          .hit = hovered.empty() ? nullptr : hovered.front(),
          .hasStrayed = hasStrayed};
}

void PointerRouter::Press(Vec2 point) {
  // There is one pointer. A second finger, or a press whose release was lost, does not release the first
  // press onto what it was on: nobody lifted that finger there.
  if (isDown) LetGo(position, false);
  position = pressPosition = point;
  pressed = HitTest(point);
  Hover(pressed.Get());
  isDown = true;
  hasLeftPressPoint = isClickCancelled = hasStrayed = false;
  pressTaker = Bubble(pressed.Get(), &PointerHandler::OnPointerDown, MakeEvent());
  const double now = Time().realNow;
  while (!pastPresses.empty() && pastPresses.front().at < now - PRESS_MEMORY_SECONDS) pastPresses.pop_front();
  pastPresses.push_back({now, Time().frame, pressed});
}

bool PointerRouter::WasPressedOutside(const Node& node, double seconds) const {
  for (const PastPress& press : pastPresses | std::views::reverse) {
    // What it hit may be gone since, but then it was not a part of a node that lives.
    if (press.hit && press.hit->IsWithin(node)) continue;
    // A press that arrives in the frame after it was made before that frame was drawn.
    return Time().realNow < press.at + seconds || Time().frame <= press.frame + 1;
  }
  return false;
}

void PointerRouter::Move(Vec2 point) {
  if (point == position) return;
  const Vec2 from = position;
  const HitTargets targets;
  const int steps = isDown ? static_cast<int>(std::ceil((point - from).Length() / SWEEP_STEP)) : 1;
  for (int step = 1; step <= steps; ++step) {
    position = Lerp(from, point, static_cast<float>(step) / static_cast<float>(steps));
    Hover(targets.At(position));
    if (isDown) NoteStraying();
  }
  if (!isDown) return;

  if (hasLeftPressPoint) {
    Send(dragTaker.Get(), &PointerHandler::OnDrag, MakeEvent(point - from));
  } else if ((point - pressPosition).Length() >= DRAG_THRESHOLD) {
    hasLeftPressPoint = true;
    BeginDrag();
  }
}

void PointerRouter::BeginDrag() {
  const PointerEvent event = MakeEvent(position - pressPosition);
  for (Node* node = pressed.Get(); node; node = node->Parent()) {
    const bool tookStart = Send(node, &PointerHandler::OnBeginDrag, event);
    const bool tookMove = Send(node, &PointerHandler::OnDrag, event);
    if (!tookStart && !tookMove) continue;
    dragTaker = node;
    isClickCancelled = true;
    Bubble(pressed.Get(), &PointerHandler::OnClickCancelled, event, pressTaker.Get());
    return;
  }
}

void PointerRouter::NoteStraying() {
  if (hasStrayed || !pressTaker || (position - pressPosition).Length() < DRAG_THRESHOLD) return;
  hasStrayed = std::ranges::count(hovered, pressTaker) == 0;
}

void PointerRouter::Release(Vec2 point) { LetGo(point, true); }

void PointerRouter::LetGo(Vec2 point, bool mayClick) {
  Move(point);
  if (!std::exchange(isDown, false)) return;
  RefreshHover();
  const PointerEvent event = MakeEvent();
  // A pointer that stayed put is still on what it pressed, even if that has shrunk away under it.
  Node* clicked = hasLeftPressPoint ? CommonAncestor(pressed.Get(), event.hit.Get()) : pressed.Get();
  const bool isOnTaker = clicked && (!pressTaker || clicked->IsWithin(*pressTaker));

  // A button whose pressed child has been destroyed still has to let go.
  Bubble((pressed ? pressed : pressTaker).Get(), &PointerHandler::OnPointerUp, event, pressTaker.Get());
  if (!mayClick && !isClickCancelled) {
    Bubble(pressed.Get(), &PointerHandler::OnClickCancelled, event, pressTaker.Get());
  } else if (isOnTaker && !isClickCancelled) {
    Bubble(clicked, &PointerHandler::OnPointerClick, event, pressTaker.Get());
  }
  Send(std::exchange(dragTaker, nullptr).Get(), &PointerHandler::OnEndDrag, event);
  // The finger was busy with what it pressed until now, and what its click took away was there until now.
  if (!pastPresses.empty()) {
    pastPresses.back().at = Time().realNow;
    pastPresses.back().frame = Time().frame;
  }
}

void PointerRouter::Wheel(float notches) {
  RefreshHover();
  PointerEvent event = MakeEvent();
  event.wheel = notches;
  Bubble(event.hit.Get(), &PointerHandler::OnWheel, event);
}

void PointerRouter::RefreshHover() { Hover(HitTest(position)); }

void PointerRouter::Hover(Node* node) {
  std::vector<Ref<Node>> chain;
  for (; node; node = node->Parent()) chain.push_back(node);
  const std::vector<Ref<Node>> before = std::exchange(hovered, chain);
  const PointerEvent event = MakeEvent();
  for (const Ref<Node>& left : before) {
    if (std::ranges::count(chain, left) == 0) Send(left.Get(), &PointerHandler::OnPointerExit, event);
  }
  for (const Ref<Node>& entered : chain) {
    if (std::ranges::count(before, entered) == 0) Send(entered.Get(), &PointerHandler::OnPointerEnter, event);
  }
}

}  // namespace velmora
