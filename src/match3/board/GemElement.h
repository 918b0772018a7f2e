#pragma once

#include "core/data/BoardRecords.h"
#include "engine/base/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/tween/Tween.h"
#include "match3/board/GemKinds.h"

namespace velmora {

class FieldCell;
class Image;
class SkeletonView;
class VisualEffect;
struct Tutorial;
enum class TutorialType;

/// The animations of the gem's rig, by their names in it.
enum class AnimationType {
  None = 0,
  End = 1,
  End_boom = 2,
  Jiggle = 3,
  JumpAndFall = 4,
  New = 5,
  New2 = 6,
  Shake = 7,
  UsedWithGrowth = 8,
  UsedWithGrowthAndLight = 9,
  UsedWithLight = 10,
  fall = 11,
  fall_short = 12,
  fly_away = 13,
  idle = 14,
  idle2 = 15,
  light = 16,
  BombInFlame = 17,
  UsedWithLightStop = 18
};
enum class IdleAnimationType { FastRotation = 0, FastResize = 1, Jump = 2, FastJump = 3 };
enum class NewGemAnimationType { None = 0, Touch = 1, Untouch = 2, Appear = 3, Destroy = 4 };

/// One gem on the board. It reports the pointer and plays every change of its look, but knows no rules: the
/// board decides what a touch means. The board keeps destroyed gems in a pool and uses them again for any
/// type.
class GemElement : public Component, public PointerHandler {
 public:
  /// The scales of its picture: as a rule, and while it previews a super gem.
  static constexpr float NORMAL_SCALE = 2.3f;
  static constexpr float PREVIEW_SCALE = 3;

  /// Without a colour it has the record's.
  void Init(std::shared_ptr<Gem> gemInfo, velmora::GemColor color, bool isBerry, bool isFeather);
  GemType Type() const { return Info->Type; }
  void SetState(GemState state);

  void LinkGem(GemElement& previous);
  void UnLinkGem();

  /// A point pick-up goes only on the bottom row, and the rainbow gem withstands a blast.
  bool CanBeDestroyed(bool isForceDestroy) const;
  /// Fades it away where it is, and frees it for the pool.
  void DestroyGem(bool spawnFX);

  // Its look (GemElementLook.cpp).

  void Appear();
  void Touch();
  /// The look of a super gem that is about to go off.
  void Blink();
  /// Drops it from where it is to the middle of its node's parent.
  void Fall(float seconds);
  void PlayAnimation(AnimationType type, bool loop, float timeScale = 1);
  void PlayAnimation(IdleAnimationType type);
  void PlayNewProceduralAnimation(NewGemAnimationType type);
  /// Starts the rig afresh in a skin. This is how a chain previews its super gem.
  void ShowSkin(std::string_view skin, AnimationType animation, bool loop);
  /// The same in its own skin and at its normal size.
  void ShowPlain(AnimationType animation);
  const std::string& ShownSkin() const;
  void ClearAllAnimations();
  void ChangeMaterialColor(Color color);
  void ChangeGemScale(float scale);

  // The tutorial (GemElementTutorial.cpp).

  void Highlight(bool isOn);
  /// Raises it above the tutorial's shade. With `stayHighlight` it stays there when that tutorial ends, and
  /// takes the pointer although the board is locked.
  void Highlight(TutorialType type, int sortingOrder, bool stayHighlight);
  bool IsHighlighted() const { return highlight->IsActive(); }
  bool StaysHighlighted() const { return stayTutorialHighlight; }

  void Describe(Fields& fields) override;

  std::shared_ptr<Gem> Info;
  Ref<GemElement> PreviousGemElement;
  GemState CurrentState = GemState::None;
  Ref<FieldCell> Cell;
  /// The colour that it counts as.
  velmora::GemColor GemColor{};
  /// It waits in the pool.
  bool IsFree = false;
  /// A super gem that a chain has armed.
  bool DelayedDestroy = false;
  bool IsAnimationLocked = false;
  bool IsLinked = false;
  bool IsBerry = false;
  bool IsFeather = false;

  /// The pointer went down on it, came on to it, and was let go after a press on it.
  Event<GemElement&> OnStartTouch;
  Event<GemElement&> OnTouch;
  Event<GemElement&> OnUntouch;

 private:
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  bool IsInputOpen() const;

  void ResetLook();
  void RestartRig(std::string_view skin);
  int MainTrack() const;
  void ShowTouchedOverlay(bool isShown);
  void StopTweens();
  void PlayRandomIdleAnimation();
  void PlayTouchAnimation();
  void PlayDestroyAnimation();

  void FollowTutorial();
  void OnTutorialStarted(const Tutorial& tutorial);
  void OnTutorialEnded(const Tutorial& tutorial);
  void SetSortingOrder(int order);

  /// Loops while it is part of the chain.
  std::string touchedAnimation;
  Ref<SkeletonView> view;
  /// Above the view, so that the two scales multiply.
  Ref<Node> picture;
  /// The flat picture of the record, which the rig stands in for.
  Ref<Image> icon;
  Ref<Node> highlight;
  Ref<Image> berry;
  Ref<Image> feather;
  int normalSortingOrder = 0;

  Ref<VisualEffect> linkVFX;
  TutorialType tutorialToHighlight{};
  bool stayTutorialHighlight = false;

  Tween idleTimer;
  Tween berryCall;
  Tween featherCall;
  Tween sizeTween;
  Tween colorFade;
  Tween fallTween;
};

}  // namespace velmora
