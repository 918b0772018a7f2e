/*
 * Drives two popups that open a page outside the game, and two promo buttons that pass their
 * clicks to a callback given by the screen. Confirming the Facebook popup can also pay a reward,
 * and one flag in the profile ties the parts together: it stops a second payment and lets the
 * promo button hide. Describe binds the template's fields, which the init methods then rely on.
 */
#include "ui/feedback/SocialPopups.h"

#include "core/data/Prices.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "core/resources/ResourceManager.h"
#include "engine/platform/Device.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "server/NewServerManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr int FOLLOW_REWARD = 3;

}  // namespace

void UIFacebookPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("page", page);
  fields.Required("confirmButton", confirmButton);
  fields.Required("cancelButton", cancelButton);
  fields.Required("followImage", followImage);
  fields.Required("background", background);
  fields.Required("description", description);
}

void UIFacebookPopup::OnInit() {
  followImage->SetSprite(SpriteById("FBFollow"));
  background->SetSprite(SpriteById("FBBackground"));
  ConfirmOn(confirmButton);
  CancelOn(cancelButton);
  description->SetText(Locale::Get("fb_get_reward_label", "\n"));
}

void UIFacebookPopup::OnConfirm() {
  UIBasePopup::OnConfirm();
  Service<Device>().OpenUrl(page);
  MainLogger::Log(LogErrorType::Info, "Facebook window opened");

  StaticData& data = StaticData::Data();
  // The page is already open by now, so a player who has had the reward still gets there, but is
  // not paid again.
  if (data.Profile.FacebookRewardTaken) return;
  Server().OpenFacebook();
  StaticDataExtensions::TakeFacebookReward(data);
  // Neither the crystals nor the tooltip waits here for a reply from the server. Both take the
  // amount from the same constant, so the text "+3" matches what is added.
  StaticDataExtensions::ChangeHard(data, FOLLOW_REWARD);
  Tooltips().ShowIncomeTooltip(Format("+{0}", FOLLOW_REWARD), SpriteById(CurrencyIconId(CurrencyType::Hard)));
}

void UIFacebookPromo::Describe(Fields& fields) {
  fields.Required("mainButton", mainButton);
  fields.Required("img", img);
}

void UIFacebookPromo::Init(Callback<> callback) {
  img->SetSprite(SpriteById("FBIcon"));
  // Replace lets a screen call Init again with another callback without one click running both the
  // old and the new.
  mainButton->OnClick.Replace(this, [callback] { callback(); });
}

bool UIFacebookPromo::ResetIfItShould() {
  // A button that is already hidden gives true as well. After the reward is taken, the first call
  // hides it and gives false, and the next gives true.
  if (!IsActive() || !StaticData::Data().Profile.FacebookRewardTaken) return true;
  SetActive(false);
  return false;
}

void UIZynPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("store", store);
  fields.Required("closeButton", closeButton);
  fields.Required("openButton", openButton);
}

void UIZynPopup::OnInit() {
  CancelOn(closeButton);
  openButton->OnClick.Add(this, &UIZynPopup::OnOpenButtonClick);
}

void UIZynPopup::OnOpenButtonClick() {
  // The popup is confirmed first, and then the store page opens. No reward is involved here.
  OnConfirm();
  Service<Device>().OpenUrl(store);
}

void UIZynPromo::Describe(Fields& fields) { fields.Required("mainButton", mainButton); }

void UIZynPromo::Init(Callback<> callback) {
  mainButton->OnClick.Replace(this, [callback] { callback(); });
}

}  // namespace velmora
