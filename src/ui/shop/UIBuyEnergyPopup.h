#pragma once

#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class LocalizedText;
class Text;
class UIMultyStateButton;

/// Whether a refill would give nothing.
bool IsEnergyFull();

/// Names the price of an energy refill, or says that the energy is full once it is. Takes a `BuyPopupInfo`;
/// screens open it through `OfferEnergyRefill`.
class UIBuyEnergyPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

  /// Whether it was confirmed by watching an advert rather than by paying.
  bool IsAdsConfirm = false;

 private:
  void OnInit() override;
  void Refresh();
  void OnBuyButtonClick();

  Ref<Text> title;
  Ref<LocalizedText> descriptionText;
  Ref<UIMultyStateButton> buyButton;
  Ref<Button> closeButton;
  Ref<Node> adsTransform;
  bool isShownFull = false;
};

}  // namespace velmora
