/*
 * Declares the window that presents one girl through four panels, with the wallet beside them.
 * `Init` receives the owning controller and the tab to open on. The setters for girl data take her
 * static record, while the refresh methods take nothing and have to work from what the window
 * already holds. Tabs and panels are both picked by a `MenuButtonType`, so a new tab needs a
 * button as well as a panel.
 */
#pragma once

#include "core/data/GirlRecords.h"
#include "engine/templates/Template.h"
#include "ui/screens/UIBaseWindow.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class Image;
class LocalizedText;
class Text;
class UIAffectionElement;
class UIGiftElement;
class UIGirlMenuController;
class UIGirlUpgrade;
class UIProgressBar;

/// The girl menu's window. It is filled once, for the girl who is selected when it is made; `Refresh` then
/// follows the wallet and her progress.
class UIGirlMenuWindow : public UIBaseWindow {
 public:
  void Init(UIGirlMenuController& owner, MenuButtonType tab);
  void ShowPreviousWindow() override;
  void Refresh() override;

  void Describe(Fields& fields) override;

 private:
  void RefreshWallet();
  void InitMenuButtons();
  void SelectTab(MenuButtonType tab);
  void SetPanels(MenuButtonType tab);
  void OnMenuButtonClick(UIMenuButton& button);

  void SetGirlData(const GirlStaticData& girl);
  void SetGirlFacts(const GirlStaticData& girl);
  // Takes the shared pointer, unlike its neighbours, because `UIGirlUpgrade::Init` keeps shared
  // ownership of the girl.
  void SetGirlUpgrades(const std::shared_ptr<GirlStaticData>& girl);
  void SetGirlGifts(const GirlStaticData& girl);
  void SetGirlAffections(const GirlStaticData& girl);

  void OnGirlUpgradeButtonClick();
  void OnGiftBuyButtonClick(const std::shared_ptr<GiftStaticData>& gift);

  Ref<Button> backButton;
  std::vector<Ref<UIMenuButton>> menuButtons;
  Ref<Image> mapBackground;

  Ref<Text> softCurrencyText;
  Ref<Text> hardCurrencyText;
  Ref<Text> energyText;
  Ref<Button> addDollarsButton;
  Ref<Button> addEnergyButton;
  Ref<Button> addCrystalsButton;
  Ref<UIProgressBar> energyProgressBar;

  std::vector<Ref<Image>> hearts;
  Ref<LocalizedText> girlName;
  Ref<Image> girlIcon;

  Ref<Node> overviewPanel;
  Ref<Node> personalityPanel;
  Ref<Node> giftsPanel;
  Ref<Node> affectionPanel;

  Ref<Text> mostPreferredTrait;
  Ref<Text> leastPreferredTrait;
  Ref<Image> mostPreferredGem;
  Ref<Image> leastPreferredGem;
  TemplatePtr factTemplate;
  Ref<Node> girlFactsTransform;
  Ref<Text> girlFactsTitle;

  // There is no row template for these, as there is for gifts and affections. Each row reads its
  // gem type from its own fields and hides itself when the girl has no track for it.
  std::vector<Ref<UIGirlUpgrade>> upgrades;
  Ref<Node> giftsTransform;
  TemplatePtr giftTemplate;
  Ref<Node> affectionTransform;
  TemplatePtr affectionTemplate;

  std::vector<Ref<UIGiftElement>> gifts;
  std::vector<Ref<UIAffectionElement>> affections;
  Ref<UIGirlMenuController> controller;
};

}  // namespace velmora
