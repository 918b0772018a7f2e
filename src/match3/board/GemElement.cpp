/*
 * Runs a gem from Init through its states and links to DestroyGem, after which it can be
 * initialised again for another record. Init therefore resets what the last use left behind.
 * Pointer events are passed on through the three touch events, and only while input is open.
 */
#include "match3/board/GemElement.h"

#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"
#include "match3/board/BoardEffects.h"
#include "match3/board/FieldCell.h"
#include "match3/board/GemLooks.h"
#include "match3/board/LinkElement.h"

namespace velmora {
namespace {

constexpr float MIN_IDLE_INTERVAL = 5;
constexpr float MAX_IDLE_INTERVAL = 15;
constexpr int IDLE_REPEATS = 999;
constexpr float BURST_DELAY = 0.05f;
constexpr Color DIMMED = Color::Grey(0.5f);
constexpr Color DIMMED_ICON = Color::Grey(0.25f);

}  // namespace

void GemElement::Describe(Fields& fields) {
  fields.Required("touchedAnimation", touchedAnimation);
  fields.Required("sortingOrder", normalSortingOrder);
  fields.Required("view", view);
  fields.Required("picture", picture);
  fields.Required("icon", icon);
  fields.Required("highlight", highlight);
  fields.Required("berry", berry);
  fields.Required("feather", feather);
}

void GemElement::Init(std::shared_ptr<Gem> gemInfo, velmora::GemColor color, bool isBerry, bool isFeather) {
  Info = std::move(gemInfo);
  // None falls back to the record's colour for matching, while the skin and the icon below are
  // still chosen by the argument.
  GemColor = color == GemColor::None ? Info->Color : color;
  IsBerry = isBerry;
  IsFeather = isFeather;
  PreviousGemElement = nullptr;
  CurrentState = GemState::None;
  DelayedDestroy = false;
  IsAnimationLocked = false;
  GetNode().ignoresPointer = false;

  ResetLook();
  RestartRig(SkinName(Type(), color));
  icon->SetSprite(SpriteById(Info->IconResourceId + IconSuffix(color)));
  // Each gem draws its own interval between 5 and 15 seconds, so that the board does not fidget in
  // unison.
  const float idleInterval = Random().Range(MIN_IDLE_INTERVAL, MAX_IDLE_INTERVAL);
  idleTimer = tween::After(idleInterval, this, &GemElement::PlayRandomIdleAnimation).SetLoops(IDLE_REPEATS);
  Highlight(false);
  FollowTutorial();
}

void GemElement::SetState(GemState state) {
  CurrentState = state;
  IsAnimationLocked = state == GemState::Untouchable;
  // A fade that is still running would overwrite the colours set next.
  colorFade.Kill();
  view->color = berry->color = feather->color = IsAnimationLocked ? DIMMED : Color::White();
  icon->color = IsAnimationLocked ? DIMMED_ICON : Color::White();
  ShowTouchedOverlay(state == GemState::Touched);
}

void GemElement::LinkGem(GemElement& previous) {
  IsLinked = true;
  PreviousGemElement = previous;
  const Node& start = previous.GetNode();
  linkVFX = SpawnOnBoard(LinkEffectId(GemColor), start, Color::White(), AngleBetween(start, GetNode()));
  // The gem counts as linked even when there is no effect to show for it.
  if (!linkVFX) return;
  // The tutorial's gems lie above its shade, and their link has to go along.
  if (IsHighlighted()) linkVFX->GetNode().sortingOrder = highlight->sortingOrder;
  if (auto* link = linkVFX->GetNode().Get<LinkElement>()) link->Appear();
}

void GemElement::UnLinkGem() {
  PreviousGemElement = nullptr;
  IsLinked = false;
  if (auto* link = linkVFX ? linkVFX->GetNode().Get<LinkElement>() : nullptr) link->Disappear();
}

bool GemElement::CanBeDestroyed(bool isForceDestroy) const {
  // No neighbour below means the bottom row. Cell must be set for a pick-up, and force makes no
  // difference to it.
  if (IsPointPickUp(Type())) return !Cell->Neighbour(GemLocation::Bot);
  return Type() != GemType::PowerUpRainbowGem || !isForceDestroy;
}

void GemElement::DestroyGem(bool spawnFX) {
  IsFree = true;
  DelayedDestroy = false;
  IsAnimationLocked = false;
  // It stays where it is, unseen, and must not cover the gem that takes its place.
  GetNode().ignoresPointer = true;

  // Old tweens and tracks stop before the destroy animation begins, so that they neither disturb
  // it nor stop it.
  StopTweens();
  view->State().ClearTracks();
  icon->GetNode().SetScale(0);
  berry->SetActive(false);
  feather->SetActive(false);
  PlayDestroyAnimation();
  Highlight(false);
  if (!spawnFX) return;

  const GemLook look = LookOf(Type());
  if (*look.DestroySound) PlaySound(look.DestroySound);
  // The look is captured by value, because the burst comes 0.05 seconds later, when the local is
  // gone.
  tween::After(BURST_DELAY, this, [this, look] { SpawnOnBoard("gem_boom", GetNode(), look.BurstColor); });
}

void GemElement::OnPointerDown(const PointerEvent&) {
  Console::Info("OnPointerDown");
  if (IsInputOpen()) OnStartTouch.Raise(*this);
}

void GemElement::OnPointerUp(const PointerEvent&) {
  Console::Info("OnPointerUp");
  if (IsInputOpen()) OnUntouch.Raise(*this);
}

void GemElement::OnPointerEnter(const PointerEvent&) {
  Console::Info("OnPointerEnter");
  // Entering counts only for a gem in one of these two states, whereas press and release leave the
  // state to the listener.
  const bool isOffered = CurrentState == GemState::Touchable || CurrentState == GemState::Touched;
  if (isOffered && IsInputOpen()) OnTouch.Raise(*this);
}

void GemElement::OnPointerExit(const PointerEvent&) { Console::Info("OnPointerExit"); }

}  // namespace velmora
