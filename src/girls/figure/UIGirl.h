#pragma once

#include <stdexcept>

#include "engine/draw/Graphic.h"
#include "engine/skeleton/AnimationState.h"
#include "wire/Enums.h"

namespace velmora {

class Skeleton;
class SkeletonView;
struct GirlStaticData;

/// The animated figure of a girl: a skin for her outfit, the gifts that she wears with it, an idle loop and
/// reactions. It knows nothing of screens; they make one with `CreateGirlFigure` and destroy its node.
class UIGirl : public Component {
 public:
  /// Each is the name of an animation in her rig.
  enum class GirlAnimationType { NONE = 0, Blinking = 1, Conversation = 2, Negative = 3, Positive = 4 };

  struct UIGirlData {
    /// Multiplies the scale that the figure has; 0 counts as 1.
    float ScaleModifier = 0;
    std::shared_ptr<GirlStaticData> Girl;
    int SortingOrder = 0;
    velmora::MaskInteraction MaskInteraction{};
    OutfitType Outfit{};
    bool StartIdleAnimation = false;
  };

  struct AnimationData {
    int TrackIndex = 0;
    GirlAnimationType AnimationType{};
    bool Loop = false;
    Callback<TrackEntry&> OnComplete;
    Callback<TrackEntry&> OnEnd;
    Callback<TrackEntry&> OnInterrupt;
    Callback<TrackEntry&> OnStart;
    Callback<TrackEntry&> OnDispose;
    Callback<TrackEntry&, const std::string&> OnEventTriggered;
  };

  /// An event of any of the figure's tracks, whose handlers run once and are then forgotten.
  template <class... Args>
  class OneShotHook {
   public:
    OneShotHook(UIGirl& figure, Event<Args...> TrackEvents::* event) : figure(figure), event(event) {}

    void Add(Callback<Args...> handler) {
      const auto subscription = std::make_shared<Subscription>();
      *subscription = Source().Add(&figure, [this, handler, subscription](Args... args) {
        handler(args...);
        Source().Remove(*subscription);
      });
    }
    template <class Owner, class Function>
    void Add(Owner* owner, Function function) {
      Add({owner, std::move(function)});
    }
    [[noreturn]] void Remove(const Object* /*owner*/) {
      throw std::logic_error(
          "Unsubscribe from this event is sensless,because reference to current method will be different to "
          "wrapper!");
    }

   private:
    Event<Args...>& Source() { return figure.Animation().*event; }

    UIGirl& figure;
    Event<Args...> TrackEvents::* event;
  };

  /// Call it once: a second call multiplies the scale again.
  void Init(const UIGirlData& info);
  /// An outfit that her rig lacks falls back to the standard one.
  void SetOutfit(const GirlStaticData& wearer, OutfitType outfit);

  /// Both end whatever is playing, and put on the gifts that go with her current outfit. The idle loop uses
  /// only the record's handlers, and is refused as an emotion.
  TrackEntryPtr PlayIdleAnimationLooped(AnimationData data);
  TrackEntryPtr PlayIdleAnimationLooped() { return PlayIdleAnimationLooped({}); }
  TrackEntryPtr PlayEmotion(const AnimationData& data);
  void ClearTracks();

  void Show();
  /// Hides at once, and calls back after `duration` seconds of real time; without a duration, never.
  void Hide(float duration = 0, Callback<> onTimerEnded = {});

  /// The scale that the template gave it.
  Vec2 InitialScale() const { return initialScale; }
  Vec2 LocalScale() const { return GetNode().Scale(); }
  void SetLocalScale(Vec2 scale) { GetNode().SetScale(scale); }

  Skeleton& GetSkeleton();
  AnimationState& Animation();
  /// Where her face lies now, in world space: what a toast or a number keeps clear of. None while her rig is
  /// not there.
  std::optional<Rect> FaceBounds();

  void Describe(Fields& fields) override;

  OneShotHook<TrackEntry&> OnCompleteAny{*this, &TrackEvents::OnComplete};
  OneShotHook<TrackEntry&> OnEndAny{*this, &TrackEvents::OnEnd};
  OneShotHook<TrackEntry&> OnStartAny{*this, &TrackEvents::OnStart};
  OneShotHook<TrackEntry&> OnInterruptAny{*this, &TrackEvents::OnInterrupt};
  OneShotHook<TrackEntry&, const std::string&> OnEventAny{*this, &TrackEvents::OnEvent};

 private:
  SkeletonView& View();
  void PrepareSkeleton(const GirlStaticData& wearer, OutfitType outfit);
  void EnableGifts(const GirlStaticData& wearer, OutfitType outfit);
  TrackEntryPtr PlayAnimation(const AnimationData& data);

  Ref<SkeletonView> view;
  Vec2 initialScale{1, 1};
  std::shared_ptr<GirlStaticData> girl;
};

/// Makes the figure of `info.Girl` and initialises it. It is 1000 x 1600 before scaling and stands on the
/// middle of the parent's bottom edge. Empty, with a console error, when her bundle is not held.
Ref<UIGirl> CreateGirlFigure(Node& parent, const UIGirl::UIGirlData& info);

/// For a popup that presents her: her figure, or while her bundle is still on its way her still picture in
/// the standard outfit, which comes with the main bundle. Either stands as the figure would.
void PresentGirl(Node& parent, const UIGirl::UIGirlData& info);

/// Whether her figure can be made, that is whether her base bundle is held. When it is not, the player is
/// told that she is still getting ready. Every road to a screen that shows her asks this first.
bool IsFigureReady(const GirlStaticData& girl);

}  // namespace velmora
