/*
 * Shows one skill with its level, effect and price, and sells its next level. `Init` takes the
 * shared skill data and draws the element; a click then goes through `PayOrOfferShop` to
 * `Upgrade`, which sends the request, changes the local data and redraws. The level lives in
 * `info` and not in the widgets, so a change to it shows only after `Refresh`. `Init` must come
 * first, because drawing and buying both read `info`.
 */
#include "girls/profile/UIUserSkillElement.h"

#include "core/Areas.h"
#include "core/data/Session.h"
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
#include "ui/tooltips/TooltipManager.h"
#include "ui/tooltips/UITooltip.h"
#include "ui/widgets/Bounce.h"
#include "ui/widgets/UIMultyStateButton.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

constexpr char TOP_LEVEL_TEXT[] = "Max";

}  // namespace

void UIUserSkillProgressBarColor::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("sprite", Sprite);
}

void UIUserSkillElement::Describe(Fields& fields) {
  fields.Required("icon", skillIcon);
  fields.Required("title", skillTitle);
  fields.Required("progressBar", skillProgressBar);
  fields.Required("progressText", skillProgressText);
  fields.Required("progressImage", progressBarImage);
  fields.Required("upgradeButton", upgradeButton);
  fields.Required("buyButton", buyStateButton);
  fields.Required("effectInfo", tooltipButton);
  fields.Required("costText", skillCostText);
  fields.List("barColor", progressBarColors);
}

void UIUserSkillElement::Init(std::shared_ptr<UserSkillStaticData> skill) {
  info = std::move(skill);
  skillTitle->SetLocalizationKey(info->TitleKey);
  skillIcon->SetSprite(info->SkillIconId);
  // A skill type without an entry in the list leaves the progress image with the sprite it already
  // has.
  if (const auto* bar = FindBy(progressBarColors, &UIUserSkillProgressBarColor::Type, info->Type)) {
    progressBarImage->SetSprite(bar->Sprite);
  }
  Refresh();
  upgradeButton->OnClick.Replace(this, &UIUserSkillElement::OnUpgradeButtonClick);
  // A profile may set the level back, as after an upgrade that the server has refused.
  MainData().OnMainDataChanged.Replace(this, &UIUserSkillElement::Refresh);
}

const UserSkillUpgrade* UIUserSkillElement::NextUpgrade() const {
  // The search goes by the `Level` of an entry and not by its position: with `CurrentUpgrade` at 2
  // it looks for the entry whose `Level` is 3.
  return FindBy(info->Upgrades, &UserSkillUpgrade::Level, info->CurrentUpgrade + 1);
}

void UIUserSkillElement::Refresh() {
  const UserSkillUpgrade* next = NextUpgrade();
  upgradeButton->SetActive(!next);
  upgradeButton->SetInteractable(next != nullptr);
  buyStateButton->SetActive(next != nullptr);
  if (next) {
    buyStateButton->Init({.Value = next->UpgradeCost,
                          .Currency = CurrencyType::Soft,
                          .Callback = {this, &UIUserSkillElement::OnUpgradeButtonClick}});
    const size_t levels = info->Upgrades.size();
    skillCostText->SetText(ToText(next->UpgradeCost));
    skillProgressText->SetText(Format("{0}/{1}", info->CurrentUpgrade, levels));
    // At level 2 of 5 the text reads "2/5" and the bar stands at 0.4; without the casts the
    // division would give 0. The count cannot be 0 here, since `next` was found in the same list.
    skillProgressBar->SetProgress(static_cast<float>(info->CurrentUpgrade) / static_cast<float>(levels));
  } else {
    skillCostText->SetText(TOP_LEVEL_TEXT);
    skillProgressText->SetText(TOP_LEVEL_TEXT);
    skillProgressBar->SetProgress(1);
  }
  RefreshTooltip();
}

void UIUserSkillElement::RefreshTooltip() {
  const UserSkillUpgrade* reached = info->CurrentUpgradeLevel();
  // When no level has been reached, the tooltip takes its current values from a default entry
  // instead of following a null pointer.
  const UserSkillUpgrade now = reached ? *reached : UserSkillUpgrade{};
  if (const UserSkillUpgrade* next = NextUpgrade()) {
    tooltipButton->SetTooltipId(info->TooltipKey, {now.ScoreMultiplyer, now.ExtraModifier,
                                                   next->ScoreMultiplyer, next->ExtraModifier, "\n"});
  } else {
    tooltipButton->SetTooltipId(info->TooltipMaxKey, {now.ScoreMultiplyer, now.ExtraModifier, "\n"});
  }
}

void UIUserSkillElement::OnUpgradeButtonClick() {
  const UserSkillUpgrade* next = NextUpgrade();
  if (!next) return Refresh();
  // The level is fixed at the click, while the charge is whatever the payment hands back, so
  // `Upgrade` deducts and reports that amount and not `Price`.
  PayOrOfferShop({.Currency = CurrencyType::Soft,
                  .Price = next->UpgradeCost,
                  .IsHalvedByPromo = true,
                  .Buy = {this, [this, level = next->Level](int charge) { Upgrade(level, charge); }}});
}

void UIUserSkillElement::Upgrade(int level, int charge) {
  PlaySound("skill_up");
  // The request is made before the local data changes. `hold` lives until the method returns, so
  // it still exists when the quest progress is updated below.
  const auto hold = Server().HoldQuestGoalsUntil(Server().UpgradeUserSkill(info->Id));
  StaticDataExtensions::UpgradeSkill(StaticData::Data(), info->Id);
  // That call counts levels from 0, and so stops one short of the top.
  info->CurrentUpgrade = level;
  Deduct(CurrencyType::Soft, charge);
  Areas().Quests.UpdateQuestProgress(QuestGoalType::UpgradeUserSkill, 1, info->Id);
  ReportSpending(CurrencyType::Soft, charge);
  Tooltips().ShowIncomeTooltip(ToText(-charge), SpriteById(StaticConsts::SOFT_CURRENCY_RES_ID));
  Refresh();
  Bounce(skillIcon->GetNode());
}

}  // namespace velmora
