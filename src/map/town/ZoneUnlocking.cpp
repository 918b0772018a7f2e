/*
 * Takes a locked zone from the offer to the opened map. The offer appears once per zone and leads
 * to `AcceptUnlockOffer`, which closes the popups and calls `Unlock`. That asks the server, plays
 * the opening animation on success and then runs the caller's callback, which announces the new
 * girls and refreshes the map. Meanwhile `isUnlocking` and the disabled button mark the zone as
 * busy.
 */
#include "core/localization/Locale.h"
#include "core/sound/SoundManager.h"
#include "dialog/visit/UIVisitGirlPopup.h"
#include "engine/platform/Settings.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Button.h"
#include "map/town/UIMapWindow.h"
#include "map/town/Zone.h"
#include "map/town/ZoneRules.h"
#include "map/tutorial/TutorialManager.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr char OFFER_IS_DUE_KEY[] = "is_need_warning_showed_zone_{0}";
constexpr int OFFER_WEIGHT = 3;

constexpr char OPEN_ANIMATION[] = "light";
constexpr float OPEN_SPEED = 0.5f;

void PointAtMainButton(const UIBasePopup& popup) {
  constexpr Vec2 HAND_POSITION{125, -50};
  constexpr int HAND_ORDER = 500;
  const Ref<Node> button = popup.GetNode().Find(UIVisitGirlPopup::MAIN_BUTTON_NAME);
  if (!button) return;
  if (const Ref<Node> hand = Tutorials().SpawnHand(*button, HAND_POSITION)) hand->sortingOrder = HAND_ORDER;
}

}  // namespace

void Zone::ShowWarning(bool isShown) {
  if (!warningSkeletonGraphic) return;
  warningSkeletonGraphic->SetActive(isShown);
  // Asks for the looping jump again on each call with true, even if the warning is already
  // visible.
  if (isShown) warningSkeletonGraphic->State().SetAnimation(0, "jump", true);
}

void Zone::OfferUnlockOnce() {
  // Under the tutorial's shade nobody could answer it, and it would keep the tutorial's own popups waiting.
  if (!Tutorials().IsTutorialFullComplete() || Tutorials().IsTutorialActive) return;
  Settings& settings = Service<Settings>();
  const std::string key = Format(OFFER_IS_DUE_KEY, static_cast<int>(Type));
  // A zone without a stored value reads as 1, so its offer is due; the 0 written below ends that
  // for good.
  if (settings.GetInt(key, 1) <= 0) return;
  Tooltips().ShowFloatingTooltip(
      Locale::Get("unlock_zone_tooltip_message", Locale::Get(Data->ZoneInfo()->TitleKey)));
  // Stored before the popup is requested, so the offer counts as made whether or not the player
  // accepts it.
  settings.SetInt(key, 0);
  settings.Save();

  const Records<GirlStaticData> newGirls = GirlsToUnlock(*Data->ZoneInfo());
  const VisitGirlPopupInfo info{.Type = VisitGirlPopupType::Locked,
                                .ZoneData = Data,
                                .SelectedGirl = newGirls.empty() ? nullptr : newGirls.front()};
  const Ref<UIBasePopup> popup =
      Popups().ShowPopup(UIpopupType::VisitGirlPopup, info, OFFER_WEIGHT, {this, &Zone::AcceptUnlockOffer});
  if (popup) PointAtMainButton(*popup);
}

void Zone::AcceptUnlockOffer() {
  Popups().HideAll();
  Unlock({this, [this] {
            // Asked inside the callback because the girls' states are of use only after the
            // unlocking.
            for (const auto& girl : GirlsWonWith(*Data->ZoneInfo())) {
              // The weight is worked out anew for each girl, one above the highest at that moment.
              Popups().ShowPopup(UIpopupType::NewGirlPopup, girl, Popups().MaxPopupWeight() + 1,
                                 [] { Popups().HideAll(); });
            }
            GetNode().GetAbove<UIMapWindow>()->Refresh();
          }});
}

// `onOpened` runs after a success and its animation, never after a failure. Both ways out give the
// button back.
void Zone::Unlock(Callback<> onOpened) {
  const auto setUnlocking = [this](bool value) {
    isUnlocking = value;
    button->SetInteractable(!value);
  };
  const Callback<> finish(this, [=] {
    // The zone is released first, so `onOpened` already finds it idle.
    setUnlocking(false);
    onOpened();
  });

  PlaySound("zone_unlock");
  setUnlocking(true);
  Server()
      .UnlockZone(static_cast<int>(Type), {this, [=, this] { ShowOpenZoneAnimation(finish); }})
      .OnFailure(this, [=] { setUnlocking(false); });
}

void Zone::ShowOpenZoneAnimation(Callback<> onComplete) {
  if (!coverSkeletonGraphic) {
    // Without a cover there is nothing to wait for, but the callback must still run, or the button
    // would stay disabled.
    onComplete();
    return;
  }
  AnimationState& animation = coverSkeletonGraphic->State();
  animation.timeScale = OPEN_SPEED;
  animation.SetAnimation(0, OPEN_ANIMATION, false);
  delayedCall.Kill();
  // The wait is stretched to match the slowed clip: 1.5 seconds at speed 0.5 take 1.5 / 0.5 = 3
  // seconds.
  delayedCall = tween::After(animation.Duration(OPEN_ANIMATION) / OPEN_SPEED, this, [=, this] {
    // Checked again because the cover may have gone during the wait. The speed goes back to 1 so
    // that later animations on this skeleton do not run at half pace.
    if (coverSkeletonGraphic) {
      coverSkeletonGraphic->SetActive(false);
      coverSkeletonGraphic->State().timeScale = 1;
    }
    onComplete();
  });
}

}  // namespace velmora
