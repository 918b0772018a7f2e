/*
 * Draws one gem row of a girl's skill upgrades and carries out the purchase of the next level.
 * `Refresh` looks the records up and hands them to the drawing methods, while a click looks them
 * up again before it spends anything. Both ways to pay first take the items, then go through
 * `RaiseLevel` and end in `FinishUpgrade`, which redraws the row and runs the callback given to
 * `Init`.
 */
#include "girls/menu/UIGirlUpgrade.h"

#include <cmath>

#include "core/Areas.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/LocalizedText.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "server/NewServerManager.h"
#include "ui/shop/Payment.h"
#include "ui/shop/UIItemToUnlockElement.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/tooltips/UITooltip.h"
#include "ui/widgets/Bounce.h"
#include "ui/widgets/UIMultyStateButton.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

// Gives null when the track has no such level, which is how the callers recognise the top of a
// track.
const Upgrade* LevelOf(const GirlUpgrade& track, int level) {
  return FindBy(track.Upgrades, &Upgrade::UpgradeLevel, level);
}

/// To two decimals, or a factor of 1.2 would read as 20.000008.
float BonusPercent(const Upgrade& level) { return std::round((level.ScoreFactor * 100 - 100) * 100) / 100; }

}  // namespace

void UIGirlUpgradeProgressBarColor::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("sprite", Sprite);
}

void UIGirlUpgrade::Describe(Fields& fields) {
  fields.Required("gemType", gem_type);
  fields.Required("gemIcon", gemIcon);
  fields.Required("title", title);
  fields.Required("upgradeLevels", upgradeLevels);
  fields.Required("itemToUpgrade", itemToUpgrade);
  fields.Required("nextLevelText", nextLevelText);
  fields.Required("itemsProgressBar", itemsProgressBar);
  fields.Required("progressBarImage", progressBarImage);
  fields.Required("upgradeButton", upgradeButton);
  fields.Required("upgradeButtonText", upgradeButtonText);
  fields.Required("crystalsButton", upgradeButtonForCrystals);
  fields.Required("maxGradeText", maxGradeText);
  fields.Required("defaultBackground", defaultBackground);
  fields.Required("completedBackground", completedBackground);
  fields.Required("bonusInfo", tooltip);
  fields.Required("tooltipId", tooltipId);
  fields.Required("tooltipMaxId", tooltipMaxId);
  fields.Required("itemButton", tooltipButton);
  fields.List("barColor", progressBarColors);
}

// `girl` has to be set before `Refresh`, which does nothing without it. The click handlers are
// replaced rather than added, so a second `Init` does not make one tap count twice.
void UIGirlUpgrade::Init(std::shared_ptr<GirlStaticData> owner, Callback<> afterUpgrade) {
  girl = std::move(owner);
  callback = std::move(afterUpgrade);
  if (const auto gem = FindBy(StaticData::Data().Gems, &Gem::Type, gem_type)) {
    title->SetLocalizationKey(gem->TitleLocalizationKey);
    gemIcon->SetSprite(gem->IconResourceId);
  }
  Refresh();
  upgradeButton->OnClick.Replace(this, &UIGirlUpgrade::OnUpgradeButtonClick);
  tooltipButton->OnClick.Replace(this, &UIGirlUpgrade::OnItemClick);
  if (const auto* bar = FindBy(progressBarColors, &UIGirlUpgradeProgressBarColor::Type, gem_type)) {
    progressBarImage->SetSprite(bar->Sprite);
  }
}

// With a current level of 2 this finds levels 2 and 3. At the top level 3 is absent, and the item
// comes from level 2 instead. A false result can leave records from an earlier lookup in place, so
// a caller has to stop there.
bool UIGirlUpgrade::LookUpRecords() {
  currentUpgrade = girl ? FindBy(girl->GemUpgrades, &GirlUpgrade::UpgradeType, gem_type) : nullptr;
  if (!currentUpgrade) return false;
  courentUpgradeLevel = LevelOf(*currentUpgrade, currentUpgrade->CurrentUpgradeLevel);
  nextUpgradeLevel = LevelOf(*currentUpgrade, currentUpgrade->CurrentUpgradeLevel + 1);
  const Upgrade* shown = nextUpgradeLevel ? nextUpgradeLevel : courentUpgradeLevel;
  item = shown ? FindById(StaticData::Data().Items, shown->ItemId) : nullptr;
  return item != nullptr;
}

// Needs a successful lookup and a next level, since neither pointer is checked here. A level that
// takes 10 items lacks 6 when 4 are held, and 0 when 12 are held.
int UIGirlUpgrade::MissingItems() const { return std::max(0, nextUpgradeLevel->ItemCounts - item->Count); }

int UIGirlUpgrade::CrystalPrice() const { return MissingItems() * StaticConsts::COLLECTABLE_ITEM_COST; }

void UIGirlUpgrade::Refresh() {
  if (!girl) return;
  // The lookup comes first because everything below reads the records it finds.
  SetActive(LookUpRecords());
  if (!IsActive()) return;

  const bool isAtTop = !nextUpgradeLevel;
  itemToUpgrade->SetSprite(item->IconResourceId);
  defaultBackground->SetActive(!isAtTop);
  nextLevelText->SetActive(!isAtTop);
  completedBackground->SetActive(isAtTop);
  maxGradeText->SetActive(isAtTop);
  isAtTop ? ShowLastLevel() : ShowNextLevel();

  for (int i = 0; i < std::ssize(upgradeLevels); ++i) {
    // At level 2 the icons at index 0 and 1 are filled and the rest are empty.
    upgradeLevels[i]->SetSprite(i < currentUpgrade->CurrentUpgradeLevel ? StaticConsts::FILL_UPGRADE_ICON
                                                                        : StaticConsts::EMPTY_UPGRADE_ICON);
  }
  RefreshBonusTooltip();
}

void UIGirlUpgrade::ShowNextLevel() {
  const int needed = nextUpgradeLevel->ItemCounts;
  nextLevelText->SetText(Format("{0}/{1}", item->Count, needed));
  // The casts keep the fraction: 3 of 4 items give 0.75, where whole numbers would give 0.
  itemsProgressBar->SetProgress(static_cast<float>(item->Count) / static_cast<float>(needed));

  const bool hasItems = MissingItems() == 0;
  upgradeButtonText->SetLocalizationKey("upgrade_button");
  upgradeButton->SetInteractable(hasItems);
  upgradeButton->SetActive(hasItems);
  // Just one of the two buttons is shown, depending on whether items are missing.
  upgradeButtonForCrystals->SetActive(!hasItems);
  if (hasItems) return;
  upgradeButtonForCrystals->Init(
      {.Value = CrystalPrice(), .Callback = {this, &UIGirlUpgrade::OnUpgradeButtonForCrystals}});
}

void UIGirlUpgrade::ShowLastLevel() {
  itemsProgressBar->SetProgress(1);
  upgradeButtonText->SetLocalizationKey("upgrade_button_max");
  upgradeButton->SetInteractable(false);
  upgradeButton->SetActive(false);
  upgradeButtonForCrystals->SetActive(false);
}

void UIGirlUpgrade::RefreshBonusTooltip() {
  // Before the first level there may be no record to read, and the bonus counts as 0. Factors of
  // 1.1 and 1.2 give 10 now and 20 next.
  const float bonus = courentUpgradeLevel ? BonusPercent(*courentUpgradeLevel) : 0;
  if (nextUpgradeLevel) {
    tooltip->SetTooltipId(tooltipId, {bonus, BonusPercent(*nextUpgradeLevel), "\n"});
  } else {
    tooltip->SetTooltipId(tooltipMaxId, {bonus, "\n"});
  }
}

void UIGirlUpgrade::OnItemClick() {
  Tooltips().ShowTooltip(ItemTooltipText(*item), tooltipButton->GetNode());
}

void UIGirlUpgrade::OnUpgradeButtonClick() {
  // The stock or the level may have changed since the row was drawn, so the button's state alone
  // is not relied on.
  if (!LookUpRecords() || !nextUpgradeLevel || MissingItems() > 0) return;
  // The amount and the icon are saved now, because `RaiseLevel` redraws the row and both would
  // then describe the level after this one.
  const int spent = nextUpgradeLevel->ItemCounts;
  const SpritePtr icon = itemToUpgrade->GetSprite();
  // Taken before `RaiseLevel`, after which `item` may be the record of a different item.
  item->Count -= spent;
  RaiseLevel(false);
  Tooltips().ShowIncomeTooltip(ToText(-spent), icon);
  FinishUpgrade();
}

void UIGirlUpgrade::OnUpgradeButtonForCrystals() {
  if (!LookUpRecords() || !nextUpgradeLevel) return;
  // The items may have arrived since the button was drawn.
  if (MissingItems() == 0) return OnUpgradeButtonClick();

  const int price = CrystalPrice();
  // The full price is compared, not `charge`, which a promo may have halved. If the price has
  // changed, or there is no next level any more, the purchase starts over from a fresh lookup
  // instead of charging for an outdated offer.
  const auto buy = [this, price](int charge) {
    // So they may during a visit to the shop.
    const bool isSamePrice = LookUpRecords() && nextUpgradeLevel && CrystalPrice() == price;
    isSamePrice ? UpgradeForCrystals(charge) : OnUpgradeButtonForCrystals();
  };
  PayOrOfferShop({.Price = price, .IsHalvedByPromo = true, .Buy = {this, buy}});
}

void UIGirlUpgrade::UpgradeForCrystals(int charge) {
  // Crystals pay only for the missing part, so the items held are used up: with 4 of 10 in stock,
  // those 4 go and crystals cover the other 6.
  item->Count = 0;
  // The hold lasts to the end of this method, so the spending reported below also waits for the
  // upgrade to be accepted.
  const auto hold = Server().HoldQuestGoalsUntil(RaiseLevel(true));
  Deduct(CurrencyType::Hard, charge);
  ReportSpending(CurrencyType::Hard, charge);
  Tooltips().ShowIncomeTooltip(ToText(-charge), SpriteById(StaticConsts::HARD_CURRENCY_RES_ID));
  FinishUpgrade();
}

PendingAction UIGirlUpgrade::RaiseLevel(bool isForce) {
  // A copy, since the change of her affection redraws this row.
  const Upgrade reached = *nextUpgradeLevel;
  // Raised before the affection changes, so the redraw which that sets off already shows the new
  // level.
  currentUpgrade->CurrentUpgradeLevel = reached.UpgradeLevel;
  PlaySound("girl_upgrade");
  const PendingAction upgrade = Server().UpgradeGirlSkill(girl->Id, static_cast<int>(gem_type), isForce);
  const auto hold = Server().HoldQuestGoalsUntil(upgrade);
  StaticDataExtensions::ChangeAffection(StaticData::Data(), girl->Id, AffectionType::Personality, 1);
  ApplyQuests(reached);
  return upgrade;
}

// Works from the copy of the level reached, as `nextUpgradeLevel` may have moved on by now. The
// level's whole item count is reported, whichever way it was paid for.
void UIGirlUpgrade::ApplyQuests(const Upgrade& reached) {
  Areas().Quests.UpdateQuestProgress(QuestGoalType::SpendItems, reached.ItemCounts, reached.ItemId);
  Areas().Quests.UpdateQuestProgress(QuestGoalType::UpgradeGirlSkill, 1, girl->Id);
  // No level above the one reached means that the track is complete: on a track that ends at 5,
  // reaching 5 finds no level 6.
  if (!LevelOf(*currentUpgrade, reached.UpgradeLevel + 1)) {
    Areas().Quests.UpdateQuestProgress(QuestGoalType::FullUpgradeGirlSkill, 1, std::nullopt);
  }
}

void UIGirlUpgrade::FinishUpgrade() {
  Refresh();
  Bounce(gemIcon->GetNode());
  callback();
}

}  // namespace velmora
