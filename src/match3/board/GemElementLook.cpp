// The animations of a gem.
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/EnumName.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Image.h"
#include "match3/board/GemElement.h"
#include "match3/board/GemLooks.h"

namespace velmora {
namespace {

// The touched overlay plays on the track above the main one, so a super gem's main track lies above its
// flame.
constexpr int PLAIN_TRACK = 0;
// A super gem's flame has this track to itself, so a change of its main animation does not replace
// the flame.
constexpr int FLAME_TRACK = 1;
constexpr int SUPER_GEM_TRACK = 2;

constexpr float IDLE_ANIMATION_PLAY_CHANCE = 0.075f;

constexpr float BERRY_SCALE = 3;
constexpr float FEATHER_SCALE = 2.3f;

struct ScaleStep {
  float scale;
  float seconds;
};
// The gem pops to 1.15, settles, bounces once more to 1.05 and ends at 1, which takes 0.7 s in
// all.
constexpr ScaleStep TOUCH_STEPS[] = {{1.15f, 0.085f}, {1, 0.165f}, {1.05f, 0.25f}, {1, 0.2f}};
constexpr ScaleStep DESTROY_SWELL{1.2f, 0.165f};
constexpr ScaleStep DESTROY_SHRINK{0.8f, 0.085f};

std::string NameOf(AnimationType type) { return type == AnimationType::None ? "" : EnumName(type); }

/// Lets a berry or a feather grow, a moment after its gem. Gives the call that starts it.
Tween Sprout(Image& image, float scale) {
  constexpr float DELAY = 0.12f;
  constexpr float SECONDS = 0.1f;
  Node& node = image.GetNode();
  // Scale 0 is set before the node is switched on, so the image does not show at its full size
  // during the wait.
  node.SetScale(0);
  node.SetActive(true);
  // The returned tween covers only the 0.12 s wait. The growth is a tween of its own and ends 0.22
  // s after the call.
  return tween::After(DELAY, &node, [&node, scale] { tween::Scale(node, scale, SECONDS); });
}

}  // namespace

void GemElement::ResetLook() {
  // A gem can be taken from the pool while it is still fading away.
  StopTweens();
  view->color = Color::White();
  view->GetNode().SetScale(1);
  icon->GetNode().SetScale(1);
  icon->SetActive(false);
  berry->SetActive(false);
  feather->SetActive(false);
  GetNode().SetLocalPosition({});
  GetNode().SetRotation(0);
}

// A tween field added to the gem belongs in this list too, or ResetLook would leave it running on
// a gem that is being reused.
void GemElement::StopTweens() {
  for (const Tween& running : {idleTimer, berryCall, featherCall, sizeTween, colorFade, fallTween})
    running.Kill();
}

void GemElement::RestartRig(std::string_view skin) {
  view->Restart(skin);
  if (IsSuperGem(Type())) view->State().AddAnimation(FLAME_TRACK, NameOf(AnimationType::BombInFlame), true);
}

// The touched overlay goes one track above this one: on 1 for a plain gem and on 3 for a super
// gem, whose flame holds track 1.
int GemElement::MainTrack() const { return IsSuperGem(Type()) ? SUPER_GEM_TRACK : PLAIN_TRACK; }

void GemElement::ShowTouchedOverlay(bool isShown) {
  if (isShown) {
    view->State().SetAnimation(MainTrack() + 1, touchedAnimation, true);
  } else {
    view->State().ClearTrack(MainTrack() + 1);
  }
}

// Berry and feather are switched on here but not off, so a gem without them relies on ResetLook
// having hidden them.
void GemElement::Appear() {
  view->GetNode().SetScale(1);
  PlayAnimation(AnimationType::New2, false);
  if (IsBerry) berryCall = Sprout(*berry, BERRY_SCALE);
  if (IsFeather) {
    feather->SetSprite(SpriteById("feather"));
    featherCall = Sprout(*feather, FEATHER_SCALE);
  }
}

void GemElement::Touch() {
  // The look is a temporary, but its ids point to string literals, so the pointer outlives it.
  if (const char* sound = LookOf(Type()).TouchSound; *sound) PlaySound(sound);
  PlayNewProceduralAnimation(NewGemAnimationType::Touch);
}

void GemElement::Blink() { PlayAnimation(AnimationType::UsedWithLight, true); }

// The gem slides from where it stands to its parent's origin, so it has to be offset beforehand
// for a drop to be seen. Until it lands, the lock makes both PlayAnimation and
// PlayNewProceduralAnimation ignore requests.
void GemElement::Fall(float seconds) {
  fallTween.Kill();
  IsAnimationLocked = true;
  fallTween = tween::MoveLocal(GetNode(), {}, seconds).SetEase(Ease::InQuad).OnComplete(this, [this] {
    // The lock has to go before the landing is played, or PlayAnimation would ignore it.
    IsAnimationLocked = false;
    ClearAllAnimations();
    PlayAnimation(AnimationType::fall_short, false);
  });
}

// A request made while the gem is locked is dropped, not queued. On a super gem a one-shot hands
// over to the looping BombInFlame when it completes; a looping request adds no such handler, so
// the hand-over happens once.
void GemElement::PlayAnimation(AnimationType type, bool loop, float timeScale) {
  if (IsAnimationLocked) return;
  view->State().timeScale = timeScale;
  const TrackEntryPtr entry = view->State().SetAnimation(MainTrack(), NameOf(type), loop);
  if (IsSuperGem(Type()) && !loop)
    entry->OnComplete.Add(this, [this] { PlayAnimation(AnimationType::BombInFlame, true); });
}

void GemElement::PlayAnimation(IdleAnimationType type) {
  switch (type) {
    case IdleAnimationType::FastRotation: return PlayAnimation(AnimationType::idle, false);
    case IdleAnimationType::FastResize: return PlayAnimation(AnimationType::Shake, false);
    case IdleAnimationType::Jump: return PlayAnimation(AnimationType::Jiggle, false);
    case IdleAnimationType::FastJump: return PlayAnimation(AnimationType::JumpAndFall, false);
  }
}

void GemElement::PlayRandomIdleAnimation() {
  // With an even draw from 0 to 1, about 7.5 calls in 100 get past this line.
  if (Random().Value() > IDLE_ANIMATION_PLAY_CHANCE) return;
  PlayAnimation(
      static_cast<IdleAnimationType>(Random().Range(0, static_cast<int>(IdleAnimationType::FastJump))));
}

void GemElement::PlayNewProceduralAnimation(NewGemAnimationType type) {
  if (IsAnimationLocked) return;
  switch (type) {
    case NewGemAnimationType::Touch: return PlayTouchAnimation();
    case NewGemAnimationType::Appear: return icon->GetNode().SetScale(1);
    case NewGemAnimationType::Destroy: return PlayDestroyAnimation();
    default: return;
  }
}

// Touch and destroy share sizeTween, and each kills what runs there first, so the two sequences do
// not scale the view at once.
void GemElement::PlayTouchAnimation() {
  sizeTween.Kill();
  sizeTween = tween::Sequence(*this);
  for (const auto [scale, seconds] : TOUCH_STEPS)
    sizeTween.Append(tween::Scale(view->GetNode(), scale, seconds));
}

// The gem swells for 0.165 s, then shrinks and fades together for 0.085 s, so both tweens end at
// 0.25 s. The scale returns to 1 by itself, but the colour stays faded until it is set again, as
// ResetLook does.
void GemElement::PlayDestroyAnimation() {
  Node& node = view->GetNode();
  sizeTween.Kill();
  sizeTween = tween::Sequence(*this)
                  .Append(tween::Scale(node, DESTROY_SWELL.scale, DESTROY_SWELL.seconds))
                  .Append(tween::Scale(node, DESTROY_SHRINK.scale, DESTROY_SHRINK.seconds))
                  .OnComplete(this, [&node] { node.SetScale(1); });
  colorFade = tween::Fade(*view, 0, DESTROY_SHRINK.seconds).SetDelay(DESTROY_SWELL.seconds);
}

// This writes to the plain track directly, so neither the lock nor the return to BombInFlame
// applies. The overlay comes after the restart and follows the gem's current state.
void GemElement::ShowSkin(std::string_view skin, AnimationType animation, bool loop) {
  RestartRig(skin);
  view->State().SetAnimation(PLAIN_TRACK, NameOf(animation), loop);
  ShowTouchedOverlay(CurrentState == GemState::Touched);
}

void GemElement::ShowPlain(AnimationType animation) {
  ShowSkin(SkinName(Type(), GemColor), animation, false);
  ChangeGemScale(NORMAL_SCALE);
}

const std::string& GemElement::ShownSkin() const { return view->GetSkeleton().SkinName(); }

// The skeleton's tracks are left alone: this finishes the berry's pending call and puts the gem on
// its parent's origin.
void GemElement::ClearAllAnimations() {
  berryCall.Complete();
  GetNode().SetLocalPosition({});
}

void GemElement::ChangeMaterialColor(Color color) { view->color = color; }

// ResetLook does not undo this scale; ShowPlain sets it back to NORMAL_SCALE.
void GemElement::ChangeGemScale(float scale) { picture->SetScale(scale); }

}  // namespace velmora
