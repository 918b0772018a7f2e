/*
 * Dresses a skeletal figure and plays animations on it. Both dressing and playing go through
 * `PrepareSkeleton`, which stops all tracks and rebuilds the pose with the gifts on it, so a new
 * outfit or reaction also ends the idle loop, and the caller has to start that again. `Init` must
 * come before playing, since playback reads the girl kept there. The free functions at the end
 * choose between the figure, a still picture and a tooltip by whether her bundle is loaded.
 */
#include "girls/figure/UIGirl.h"

#include "core/data/GirlRecords.h"
#include "core/localization/Locale.h"
#include "core/resources/AssetBundleManager.h"
#include "engine/base/Console.h"
#include "engine/base/EnumName.h"
#include "engine/base/Format.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "girls/figure/FigureDressing.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

/// Her face on the canvas of her rig (docs/figures.md): centred 310 below its top edge, whose origin lies at
/// the middle of its bottom edge, 1600 below; and the bone that turns it.
constexpr Rect FACE = Rect::Around({0, 1600 - 310}, {300, 360});
constexpr std::string_view HEAD_BONE = "head";

}  // namespace

// Not in `OnCreate`: under a hidden parent that would come only after `Init` has changed the scale.
void UIGirl::Describe(Fields&) { initialScale = GetNode().Scale(); }

// The girl is kept before anything else because the idle animation at the end needs her. The scale
// is multiplied on top of the current one: at scale 0.8 a modifier of 0.5 gives 0.4, while 0 is
// skipped, as it would shrink the figure to nothing.
void UIGirl::Init(const UIGirlData& info) {
  if (!info.Girl) throw std::invalid_argument("A figure needs a girl");
  girl = info.Girl;
  View().GetNode().sortingOrder = info.SortingOrder;
  View().maskInteraction = info.MaskInteraction;
  SetOutfit(*girl, info.Outfit);
  if (info.ScaleModifier != 0) SetLocalScale(LocalScale() * info.ScaleModifier);
  if (info.StartIdleAnimation) PlayIdleAnimationLooped();
}

void UIGirl::SetOutfit(const GirlStaticData& wearer, OutfitType outfit) {
  const std::string skin = EnumName(outfit);
  GetSkeleton().SetSkin(GetSkeleton().HasSkin(skin) ? skin : FallbackSkin(wearer.Id, outfit));
  // This also clears the tracks, so an outfit set during an animation leaves the figure still
  // until something is played.
  PrepareSkeleton(wearer, outfit);
}

TrackEntryPtr UIGirl::PlayIdleAnimationLooped(AnimationData data) {
  data.TrackIndex = 0;
  data.AnimationType = GirlAnimationType::Blinking;
  data.Loop = true;
  return PlayAnimation(data);
}

TrackEntryPtr UIGirl::PlayEmotion(const AnimationData& data) {
  if (data.AnimationType == GirlAnimationType::Blinking) {
    throw std::invalid_argument("Can't start idle animation as emotion. It is unexpected behaviour!");
  }
  return PlayAnimation(data);
}

void UIGirl::ClearTracks() { Animation().ClearTracks(); }

void UIGirl::Show() { SetActive(true); }

void UIGirl::Hide(float duration, Callback<> onTimerEnded) {
  SetActive(false);
  if (duration <= 0) return;
  // The caller goes on when the time is up, even if it has replaced the figure meanwhile.
  tween::After(duration, Scene::Current().Root(), std::move(onTimerEnded)).InRealTime();
}

Skeleton& UIGirl::GetSkeleton() { return View().GetSkeleton(); }

AnimationState& UIGirl::Animation() { return View().State(); }

// The face rectangle is first carried along by the head bone, then taken to world space by the
// node, so the result holds only for the current pose and has to be asked for again as she moves.
std::optional<Rect> UIGirl::FaceBounds() {
  if (!View().GetNode().IsActiveInScene()) return std::nullopt;
  const std::optional<Rect> face = View().BoundsOnBone(HEAD_BONE, FACE);
  if (!face) return std::nullopt;
  return View().GetNode().ToWorld().Bounds(*face);
}

// Looked up on first use and kept. Hidden nodes are included because a figure may be dressed while
// it is inactive.
SkeletonView& UIGirl::View() {
  if (!view) view = GetNode().GetBelow<SkeletonView>(Hidden::Include);
  return *view;
}

// The order matters: old tracks go first so that they no longer drive the pose, the gifts follow
// the reset so that it does not undo them, and the state is applied last.
void UIGirl::PrepareSkeleton(const GirlStaticData& wearer, OutfitType outfit) {
  ClearTracks();
  GetSkeleton().SetToSetupPose();
  EnableGifts(wearer, outfit);
  Animation().Apply(GetSkeleton());
}

void UIGirl::EnableGifts(const GirlStaticData& wearer, OutfitType outfit) {
  for (const GiftAttachment& gift : WornGifts(wearer, outfit)) {
    if (!GetSkeleton().SetAttachment(gift.Slot, gift.Name)) {
      // A missing attachment costs only that gift; the loop goes on with the others.
      Console::Warning(Format("The figure of girl {0} has no attachment {1}", wearer.Id, gift.Name));
    }
  }
}

TrackEntryPtr UIGirl::PlayAnimation(const AnimationData& data) {
  if (!girl) throw std::logic_error("A figure cannot play before its Init");
  // All tracks are cleared here, not just the one about to be used: an emotion on track 1 still
  // ends an idle loop on track 0. The gifts follow the outfit in her record, and the skin stays as
  // `SetOutfit` left it.
  PrepareSkeleton(*girl, girl->WornOutfitType());

  TrackEntryPtr entry = Animation().SetAnimation(data.TrackIndex, EnumName(data.AnimationType), data.Loop);
  entry->OnStart.Add(data.OnStart);
  entry->OnInterrupt.Add(data.OnInterrupt);
  entry->OnComplete.Add(data.OnComplete);
  entry->OnEvent.Add(data.OnEventTriggered);
  entry->OnDispose.Add(data.OnDispose);
  // The handler is copied into the lambda because `data` may be gone when the track ends. The
  // reset comes after it, so that the handler still receives the entry as it ended.
  entry->OnEnd.Add(this, [onEnd = data.OnEnd](TrackEntry& ended) {
    onEnd(ended);
    ended.Reset();
  });
  return entry;
}

Ref<UIGirl> CreateGirlFigure(Node& parent, const UIGirl::UIGirlData& info) {
  // Checked before `Init` does so, because the template name is built from her id: id 7 gives
  // "girl_7_model".
  if (!info.Girl) throw std::invalid_argument("A figure needs a girl");
  Ref<UIGirl> figure = Instantiate<UIGirl>(Format("girl_{0}_model", info.Girl->Id), parent);
  if (figure) figure->Init(info);
  return figure;
}

void PresentGirl(Node& parent, const UIGirl::UIGirlData& info) {
  if (!info.Girl) throw std::invalid_argument("A figure needs a girl");
  if (AssetBundleManager::Instance().IsGirlBaseConetntLoaded(info.Girl->Id)) {
    CreateGirlFigure(parent, info);
  } else {
    // The still picture takes nothing from `info` but the id; scale, sorting order and outfit have
    // no effect on it.
    Instantiate(Format("empty_girl_{0}_full_standart", info.Girl->Id), parent);
  }
}

// Each call that returns false shows the tooltip again, so ask when the player acts and not on
// every refresh.
bool IsFigureReady(const GirlStaticData& girl) {
  if (AssetBundleManager::Instance().IsGirlBaseConetntLoaded(girl.Id)) return true;
  Tooltips().ShowFloatingTooltip(Locale::Get("girl_not_downloaded_tooltip"));
  return false;
}

}  // namespace velmora
