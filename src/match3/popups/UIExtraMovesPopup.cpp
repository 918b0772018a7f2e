/*
 * Presents the offer of extra moves and turns its buttons into two answers. OnInit copies the
 * opener's data, which the later steps read, and fills in the price and the missing score. Closing
 * or giving up cancels, while buying goes through Buy and confirms.
 */
#include "match3/popups/UIExtraMovesPopup.h"

#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "match3/popups/MatchRewards.h"
#include "ui/widgets/Labels.h"
#include "ui/widgets/UIMultyStateButton.h"

namespace velmora {

void UIExtraMovesPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Optional("giveUpButton", giveUpButton);
  fields.Required("buyButton", buyButton);
  fields.Required("descriptionText", descriptionText);
  fields.Required("uCanMissText", uCanMissText);
  fields.Required("rewardTemplate", rewardTemplate);
  fields.Required("rewardsTransform", rewardsTransform);
}

void UIExtraMovesPopup::OnInit() {
  info = Data<ExtraMovesInfo>();
  CancelOn(closeButton);
  CancelOn(giveUpButton);
  buyButton->Init({.Value = info.cost, .AutoCheckState = false, .Callback = {this, &UIExtraMovesPopup::Buy}});
  SetCheckedText(*descriptionText, Locale::Get("buy_extra_moves_description", info.scoreLeft));

  // A dungeon level hides the whole reward section and never reads ZoneData. In every other mode
  // the opener has to supply it.
  const bool hasRewards = CurrentMatch().GameMode() != MatchGameMode::DungeonEventGame;
  uCanMissText->SetActive(hasRewards);
  rewardsTransform->SetActive(hasRewards);
  if (hasRewards) SetUpRewardsData();
}

void UIExtraMovesPopup::SetUpRewardsData() {
  ShowMatchRewards(*rewardsTransform, rewardTemplate, info.ZoneData->ZoneInfo()->ZoneRewards,
                   WithBerries::Yes);
}

void UIExtraMovesPopup::Buy() {
  // Set before confirming, so that whoever handles the confirmation already sees that crystals
  // were chosen and not an advert.
  IsAdsConfirm = false;
  OnConfirm();
}

}  // namespace velmora
