/*
 * Offers to finish an event quest for crystals and carries out the claim after payment.
 * `OfferQuestSkip` works out the price and opens the popup; confirming leads to the payment, and
 * the payment calls `Skip`, which claims the quest by force, reports it and shows the crystals
 * spent.
 */
#include "map/quests/UISkipQuestPopup.h"

#include "core/data/StaticConsts.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "map/quests/QuestManager.h"
#include "map/quests/QuestRules.h"
#include "server/NewServerManager.h"
#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/shop/Payment.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/UIMultyStateButton.h"

namespace velmora {
namespace {

void Skip(const QuestInfo& quest, int crystals) {
  // Its event may have ended while the popup or the shop was open.
  if (!IsListed(quest)) return;
  Quests().TakeQuestReward(quest.Id, /*isForce=*/true);
  Server().SendEvent(AnalyticSkipQuestData{.quest_id = quest.Id, .s_crystals = crystals});
  Tooltips().ShowIncomeTooltip(Format("-{0}", crystals), SpriteById(StaticConsts::HARD_CURRENCY_RES_ID));
}

}  // namespace

void UISkipQuestPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("buyButton", buyButton);
  fields.Required("descriptionText", descriptionText);
  fields.Required("title", title);
}

void UISkipQuestPopup::OnInit() {
  const auto& info = Data<BuyPopupInfo>();
  descriptionText->SetText(Locale::Get(info.DescriptionKey));
  title->SetText(Locale::Get(info.TitleKey));
  buyButton->Init({.Value = info.Cost, .Callback = {this, [this] { OnConfirm(); }}});
  CancelOn(closeButton);
  CancelOn(shadowButton);
}

void OfferQuestSkip(const std::shared_ptr<QuestInfo>& quest) {
  // The price comes from the first goal, so a quest without goals has nothing to offer. The
  // pointer itself must not be null.
  if (quest->Type != QuestType::Event || quest->Goals.empty()) return;
  const Payment payment{.Price = SkipPrice(*quest->Goals.front()),
                        .IsHalvedByPromo = true,
                        .IsChargedByServer = true,
                        .Buy = {&Quests(), [quest](int crystals) { Skip(*quest, crystals); }}};
  Popups().ShowPopup(UIpopupType::SkipQuestPopup,
                     BuyPopupInfo{"buy_label", "buy_reward_label", payment.Price}, 1,
                     {&Quests(), [payment] { PayOrOfferShop(payment); }});
}

}  // namespace velmora
