/*
 * Runs the question put to a player who is about to leave a match. A popup's OnInit calls SetUp,
 * which shows the girl, connects the buttons and stops the match from taking input. Confirming and
 * cancelling both restore the input, and leaving a date also sends an analytics record first.
 */
#include "match3/popups/LeavePopups.h"

#include "core/data/GirlRecords.h"
#include "core/data/Session.h"
#include "core/localization/LocalizedText.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/town/MapGameplayManager.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/popups/GirlPortrait.h"
#include "server/NewServerManager.h"

namespace velmora {

void UIBaseLeavePopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("visitGirlGirlTransform", visitGirlGirlTransform);
  fields.Required("girlName", girlName);
  fields.Required("leaveButton", leaveButton);
  fields.Required("continueButton", continueButton);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
}

void UIBaseLeavePopup::SetUp(OutfitType outfit) {
  girlName->SetLocalizationKey(Girl()->Name);
  ShowPortraitFigure(*visitGirlGirlTransform, Girl(), outfit, GirlOrder());
  SetButtonsCallbacks();
  // Paired with the calls in OnConfirm and OnCancel. An override that skips the base method would
  // leave the match without input.
  CurrentMatch().SetInteractable(false);
}

void UIBaseLeavePopup::SetButtonsCallbacks() {
  // Only the leave button confirms; continuing, closing and tapping the shadow all cancel.
  ConfirmOn(leaveButton);
  for (const Ref<Button>& button : {continueButton, shadowButton, closeButton}) CancelOn(button);
}

void UIBaseLeavePopup::OnConfirm() {
  UIBasePopup::OnConfirm();
  CurrentMatch().SetInteractable(true);
}

void UIBaseLeavePopup::OnCancel() {
  UIBasePopup::OnCancel();
  CurrentMatch().SetInteractable(true);
}

void UILeaveMatchPopup::Describe(Fields& fields) {
  UIBaseLeavePopup::Describe(fields);
  fields.Required("visitGirlImage", visitGirlImage);
}

void UILeaveMatchPopup::OnInit() {
  // When no zone is found for the girl, the image keeps the sprite it already has.
  if (const auto zone = MapGameplayManager::Instance().GetGirlZone(*Girl()))
    ShowPortraitZone(*visitGirlImage, zone->ZoneInfo()->Id);
  SetUp(Girl()->WornOutfitType());
}

void UILeaveMatchPopup::OnConfirm() {
  AnalyticCompleteMatchData record = Match3GameplayManager::Instance().GetCurrentAnalyticData();
  // The match is unfinished when the record is taken, so the outcome is set by hand. Sending comes
  // before the base method, while the match is still as the player left it.
  record.is_win = false;
  Server().SendEvent(record);
  UIBaseLeavePopup::OnConfirm();
}

}  // namespace velmora
