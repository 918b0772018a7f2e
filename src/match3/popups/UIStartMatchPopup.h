#pragma once

#include "match3/popups/MatchPopupInfos.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Template;
class Text;
class UIPowerUpElement;

/// Comes before a date: it shows what the zone gives, and lets the player choose and buy power-ups. The
/// choice lies in the main data; it stays there on a confirm, and is dropped on a cancel.
class UIStartMatchPopup : public UIBasePopup {
 public:
  void Close() override;

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void Refresh();
  void OnStartButtonClick();
  void OnCloseButtonClick();
  void BuySoft();
  void BuyHard();

  Ref<Button> startButton;
  Ref<Button> closeButton;
  Ref<Button> shadow;
  Ref<Text> title;
  Ref<Text> hardCurrencyValue;
  Ref<Text> softCurrencyValue;
  Ref<Button> addDollarsButton;
  Ref<Button> addCrystalsButton;
  std::vector<Ref<UIPowerUpElement>> powerUps;
  std::shared_ptr<const Template> rewardTemplate;
  Ref<Node> rewardsTransform;
  bool isClosable = false;
};

}  // namespace velmora
