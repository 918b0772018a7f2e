#pragma once

#include "engine/tween/Tween.h"
#include "events/hub/HubFeature.h"

namespace velmora {

class Button;
class Grid;
class ScrollView;
class Template;
class UICalendar;
class UICountdown;

/// The row of icons under the hub's top bar: the calendar, the timed events and the promotions. Offers of
/// girls share one button, which opens a panel with their icons.
class OfferStrip : public HubFeature {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void Refresh() override;
  void OnFrame() override;

  void RefreshPromoAndEvents();
  void CheckGirlPromoCount();
  void UpdateTimer();
  void ShowGirlOffers(bool isShown);
  void OnGirlPromoGroupButtonClick() { ShowGirlOffers(!offersShown); }

  std::shared_ptr<const Template> promoTemplate;
  std::shared_ptr<const Template> eventTemplate;
  Ref<ScrollView> scroll;
  Ref<Node> promoAndEventTransform;
  Ref<UICalendar> calendarButton;
  Ref<Node> mainGirlPromoGO;
  Ref<Button> girlPromoGroupButton;
  Ref<UICountdown> girlsTimer;
  Ref<Node> girlPromoTransform;
  Ref<Grid> girlGridLayoutGroup;
  /// Lies behind the open panel, so that a tap anywhere else closes it.
  Ref<Button> invisibleBack;

  std::vector<Ref<Node>> icons;
  Tween timerDelayedCall;
  bool offersShown = false;
  /// Whether the end of a girl's offer has been reported.
  bool isRequested = false;
};

}  // namespace velmora
