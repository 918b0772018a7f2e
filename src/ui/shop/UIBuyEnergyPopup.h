#pragma once

#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class LocalizedText;
class Text;
class UIMultyStateButton;

/// Names the price of an energy refill. Takes a `BuyPopupInfo`; screens open it through `OfferEnergyRefill`.
class UIBuyEnergyPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

  /// Whether it was confirmed by watching an advert rather than by paying.
  bool IsAdsConfirm = false;

 private:
  void OnInit() override;
  void OnBuyButtonClick();

  Ref<Text> title;
  Ref<LocalizedText> descriptionText;
  Ref<UIMultyStateButton> buyButton;
  Ref<Button> closeButton;
  Ref<Node> adsTransform;
};

}  // namespace velmora
