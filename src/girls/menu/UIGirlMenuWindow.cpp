/*
 * Fills the tabs about the selected girl and keeps them up to date. `Init` builds the lists of
 * facts, upgrades, gifts and goals from her record once; later changes of the main data come in
 * through `Refresh`, which redraws the existing elements without building new ones. Purchases
 * start at a gift element, pass through the payment helper and end in `BuyGift`, which changes the
 * local data. The open tab is stored in the controller, and `Refresh` reads it from there.
 */
#include "girls/menu/UIGirlMenuWindow.h"

#include <algorithm>

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedText.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/menu/UIAffectionElement.h"
#include "girls/menu/UIGiftElement.h"
#include "girls/menu/UIGirlFact.h"
#include "girls/menu/UIGirlMenuController.h"
#include "girls/menu/UIGirlUpgrade.h"
#include "map/tutorial/TutorialManager.h"
#include "map/tutorial/UITutorialElement.h"
#include "server/NewServerManager.h"
#include "ui/shop/Payment.h"
#include "ui/widgets/Labels.h"
#include "ui/widgets/TabPanels.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

// Null for any other time of day; `Refresh` then keeps the background it has.
const char* MapSpriteId(DayTimeType time) {
  switch (time) {
    case DayTimeType::Morning: return "new_map_morning_0";
    case DayTimeType::Day: return "new_map_day_0";
    case DayTimeType::Evening: return "new_map_evening_0";
    case DayTimeType::Night: return "new_map_night_0";
    default: return nullptr;
  }
}

// Serves both the favourite and the least liked gem. Without a record for the gem, the text and
// icon stay as the template has them.
void ShowTaste(GemType type, Text& trait, Image& icon) {
  const auto gem = FindBy(StaticData::Data().Gems, &Gem::Type, type);
  if (!gem) return;
  LocalizationManager::Instance().DisableBestFit(trait);
  trait.SetText(Locale::Get(gem->TitleLocalizationKey));
  trait.color = StaticConsts::GetSkillColor(type);
  icon.SetSprite(gem->IconResourceId);
}

// Runs once the payment helper lets the purchase through, which need not be during the tap.
// Ownership is therefore checked again here, so that a gift bought in the meantime is not charged
// twice.
void BuyGift(const std::shared_ptr<GiftStaticData>& gift) {
  if (gift->Owned) return;
  StaticData& data = StaticData::Data();
  PlaySound("gift");
  // The result is kept in a variable so that it lives until the function ends and still covers the
  // quest progress reported below.
  const auto hold = Server().HoldQuestGoalsUntil(Server().UnlockGirlGift(gift->GirlId, gift->Id));
  StaticDataExtensions::UnlockGirlGift(data, gift);
  // Hard currency can be written out here because `OnGiftBuyButtonClick` turns away gifts priced
  // in any other.
  Deduct(CurrencyType::Hard, gift->CurrencyCostValue);
  StaticDataExtensions::ChangeAffection(data, gift->GirlId, AffectionType::Gifts, 1);
  Areas().Quests.UpdateQuestProgress(QuestGoalType::BuyGirlGift, 1, std::nullopt);
  ReportSpending(CurrencyType::Hard, gift->CurrencyCostValue);
}

}  // namespace

void UIGirlMenuWindow::Describe(Fields& fields) {
  fields.Required("backButton", backButton);
  fields.Required("menuButtons", menuButtons);
  fields.Required("mapBackground", mapBackground);

  fields.Required("softCurrencyText", softCurrencyText);
  fields.Required("hardCurrencyText", hardCurrencyText);
  fields.Required("energyText", energyText);
  fields.Required("addDollarsButton", addDollarsButton);
  fields.Required("addEnergyButton", addEnergyButton);
  fields.Required("addCrystalsButton", addCrystalsButton);
  fields.Required("energyProgressBar", energyProgressBar);

  fields.Required("hearts", hearts);
  fields.Required("girlName", girlName);
  fields.Required("girlIcon", girlIcon);

  // A template may leave out any of the four panels; the parts inside them are still required.
  fields.Optional("overviewPanel", overviewPanel);
  fields.Optional("personalityPanel", personalityPanel);
  fields.Optional("giftsPanel", giftsPanel);
  fields.Optional("affectionPanel", affectionPanel);

  fields.Required("mostPreferredTrait", mostPreferredTrait);
  fields.Required("leastPreferredTrait", leastPreferredTrait);
  fields.Required("mostPreferredGem", mostPreferredGem);
  fields.Required("leastPreferredGem", leastPreferredGem);
  fields.Required("factTemplate", factTemplate);
  fields.Required("facts", girlFactsTransform);
  fields.Required("girlFactsTitle", girlFactsTitle);

  fields.Required("upgrades", upgrades);
  fields.Required("gifts", giftsTransform);
  fields.Required("giftTemplate", giftTemplate);
  fields.Required("goals", affectionTransform);
  fields.Required("affectionTemplate", affectionTemplate);
}

void UIGirlMenuWindow::Init(UIGirlMenuController& owner, MenuButtonType tab) {
  // Set first, because `Refresh` further down reads the open tab from the controller.
  controller = owner;
  backButton->OnClick.Add(&owner, &UIGirlMenuController::OnBackButtonClick);
  InitMenuButtons();
  SelectTab(Tutorials().IsTutorialFullComplete() ? tab : MenuButtonType::Overview);
  SetPanels(tab);

  // With no girl selected the lists stay empty, but the wallet, the background and the tabs are
  // still brought up to date.
  if (const std::shared_ptr<GirlStaticData> girl = MainData().SelectedGirl()) {
    SetGirlData(*girl);
    SetGirlFacts(*girl);
    SetGirlUpgrades(girl);
    SetGirlGifts(*girl);
    SetGirlAffections(*girl);
  }
  // Comes after the lists are filled, as it goes through the gifts and goals created above.
  Refresh();

  addDollarsButton->OnClick.Add(&owner, &UIGirlMenuController::OnAddDollarsButtonClick);
  addCrystalsButton->OnClick.Add(&owner, &UIGirlMenuController::OnAddCrystalsButtonClick);
  addEnergyButton->OnClick.Add(&owner, &UIGirlMenuController::OnAddEnergyButtonClick);
}

void UIGirlMenuWindow::ShowPreviousWindow() { controller->OnBackButtonClick(); }

void UIGirlMenuWindow::Refresh() {
  RefreshWallet();
  if (const char* map = MapSpriteId(MainData().DayTime())) mapBackground->SetSprite(map);
  // A running tutorial decides which tab is open. After it, the tabs must not advance it any more.
  if (!Tutorials().IsTutorialActive) {
    InitMenuButtons();
    SelectTab(controller->MenuButtonType);
    SetPanels(controller->MenuButtonType);
  }
  // Only these three lists and the wallet follow the data. The name, hearts and facts are set in
  // `Init` and stay as they were until the window is opened again.
  for (const Ref<UIGirlUpgrade>& upgrade : upgrades) upgrade->Refresh();
  for (const Ref<UIGiftElement>& gift : gifts) gift->Refresh();
  for (const Ref<UIAffectionElement>& affection : affections) affection->Refresh();
}

void UIGirlMenuWindow::RefreshWallet() {
  softCurrencyText->SetText(ToText(MainData().SoftCurrency()));
  hardCurrencyText->SetText(ToText(MainData().HardCurrency()));

  const int energy = MainData().EnergyCount();
  const int maxEnergy = StaticData::Data().Consts.MaxEnergyCount;
  energyText->SetText(Format("{0}/{1}", energy, maxEnergy));
  // Energy can be added only below the maximum: at 30 of 120 the button shows and the bar stands
  // at 0.25, at 120 the button is gone.
  addEnergyButton->SetActive(energy < maxEnergy);
  energyProgressBar->SetProgress(static_cast<float>(energy) / static_cast<float>(maxEnergy));
}

void UIGirlMenuWindow::InitMenuButtons() {
  for (const Ref<UIMenuButton>& button : menuButtons) {
    button->Init({this, &UIGirlMenuWindow::OnMenuButtonClick});
  }
}

void UIGirlMenuWindow::SelectTab(MenuButtonType tab) {
  for (const Ref<UIMenuButton>& button : menuButtons) button->SetStateByType(tab);
}

// Pairs each tab with its panel. A new tab needs an entry here as well as a button in the
// template.
void UIGirlMenuWindow::SetPanels(MenuButtonType tab) {
  ShowPanelOf(tab, {{MenuButtonType::Overview, overviewPanel},
                    {MenuButtonType::Personality, personalityPanel},
                    {MenuButtonType::Gifts, giftsPanel},
                    {MenuButtonType::Affection, affectionPanel}});
}

void UIGirlMenuWindow::OnMenuButtonClick(UIMenuButton& button) {
  PlaySound("tap_internal_menu");
  SelectTab(button.Type);
  // Without this the next `Refresh` would jump back to the tab that was open before.
  controller->MenuButtonType = button.Type;
  SetPanels(button.Type);
}

void UIGirlMenuWindow::SetGirlData(const GirlStaticData& girl) {
  girlName->SetLocalizationKey(girl.Name);
  girlIcon->SetSprite(girl.PhoneIconResourceId);
  for (int i = 0; i < std::ssize(hearts); ++i) {
    // Hearts fill from the left: with `CurrentDate` at 2, hearts 0 and 1 are full and the rest
    // empty. A value above the number of hearts simply fills them all.
    hearts[i]->SetSprite(i < girl.CurrentDate ? StaticConsts::HEART_FULL : StaticConsts::HEART_EMPTY);
  }
}

void UIGirlMenuWindow::SetGirlFacts(const GirlStaticData& girl) {
  const auto openCount = std::ranges::count(girl.Facts, true, &GirlFact::IsOpen);
  // The pattern is upper-cased before the numbers go in. Placeholders such as {0} hold no letters,
  // so they survive it.
  SetCheckedText(*girlFactsTitle, Format(utf8::ToUpper(Locale::Get("facts")), openCount, girl.Facts.size()));
  LocalizationManager::Instance().DisableBestFit(*girlFactsTitle);
  for (const auto& fact : girl.Facts) Instantiate<UIGirlFact>(factTemplate, *girlFactsTransform)->Init(*fact);

  ShowTaste(girl.FavoriteGem, *mostPreferredTrait, *mostPreferredGem);
  ShowTaste(girl.UnfavoriteGem, *leastPreferredTrait, *leastPreferredGem);
}

void UIGirlMenuWindow::SetGirlUpgrades(const std::shared_ptr<GirlStaticData>& girl) {
  for (const Ref<UIGirlUpgrade>& upgrade : upgrades) {
    upgrade->Init(girl, {this, &UIGirlMenuWindow::OnGirlUpgradeButtonClick});
  }
}

void UIGirlMenuWindow::SetGirlGifts(const GirlStaticData& girl) {
  giftsTransform->DestroyChildren();
  gifts.clear();

  // Sorting a copy leaves the order in her record alone, while the elements still share the same
  // gift records. Prices of 50, 20 and 20 are listed as 20, 20 and 50, equal ones in their
  // original order.
  Records<GiftStaticData> byPrice = girl.Gifts;
  std::ranges::stable_sort(byPrice, {}, &GiftStaticData::CurrencyCostValue);
  for (const auto& gift : byPrice) {
    gifts.push_back(Instantiate<UIGiftElement>(giftTemplate, *giftsTransform));
    gifts.back()->Init(gift, {this, &UIGirlMenuWindow::OnGiftBuyButtonClick});
  }

  // The tutorial points at the first gift in the list, which is the cheapest thanks to the sorting
  // above. No gifts, or a template without the marker, means there is nothing to point at.
  if (auto* marker = gifts.empty() ? nullptr : gifts.front()->GetNode().Get<UITutorialElement>()) {
    marker->Enabled(true);
    marker->Init(TutorialStageType::GirlGift1);
  }
}

void UIGirlMenuWindow::SetGirlAffections(const GirlStaticData& girl) {
  affections.clear();
  Records<AffectionInfo> byId = girl.Affections;
  // Goals appear by rising id, whatever order the record holds them in.
  std::ranges::stable_sort(byId, {}, &AffectionInfo::Id);
  for (const auto& goal : byId) {
    affections.push_back(Instantiate<UIAffectionElement>(affectionTemplate, *affectionTransform));
    affections.back()->Init(goal);
  }
}

void UIGirlMenuWindow::OnGirlUpgradeButtonClick() {
  // Every upgrade is redrawn, not just the one tapped, since they all show the same girl.
  for (const Ref<UIGirlUpgrade>& upgrade : upgrades) upgrade->Refresh();
}

void UIGirlMenuWindow::OnGiftBuyButtonClick(const std::shared_ptr<GiftStaticData>& gift) {
  if (gift->CurrencyCostType != CurrencyType::Hard) return;
  // The lambda holds its own shared pointer to the gift, so the record stays alive even if the
  // payment goes through after this call has returned.
  PayOrOfferShop({.Price = gift->CurrencyCostValue, .Buy = {this, [gift] { BuyGift(gift); }}});
}

}  // namespace velmora
