#pragma once

#include "events/ads/AdsOfferPopupInfo.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Text;

/// Offers two ways to a girl's energy or to a calendar reward, the plain one and the advert's. It only
/// reports the choice: what that costs or gives is the opener's business.
class UIAdsOfferPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowEnergyPanel();
  void ShowCalendarPanel();
  void SetUpGirlData();
  void OfferChoice(Button& plainButton, Button& adButton);
  void Choose(bool isAd);

  Ref<Text> title, descriptionText;
  Ref<Node> visitGirlGirlTransform;
  Ref<Button> closeButton;
  Ref<Node> refillEnergyPanel, calendarPanel;
  Ref<Button> adGirlEnergyButton, standartGirlEnergyButton, adCalendarButton, standartCalendarButton;
  /// What the paid refill costs, and what it gives.
  Ref<Text> buyGiveTextCalendar, buyTakeTextCalendar;

  AdsOfferPopupInfo info;
  std::string descriptionKey = "error_title";
};

}  // namespace velmora
