/*
 * Fills the two kinds of tile that stand for a super-date level. `Init` stores the level and the
 * callback, then works out the picture, label and button state once, so a later change to the
 * record shows only after another `Init`. A tap hands the stored level back through the callback.
 */
#include "dialog/superdate/UISuperGameLevel.h"

#include <algorithm>

#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

// An event counts while its status is `InProgress`; one that lists the photo under another status
// is passed over.
bool IsInBorrowGirlEvent(int photoId) {
  return std::ranges::any_of(StaticData::Data().BorrowGirlEvent, [photoId](const auto& entry) {
    const BorrowGirlEventInfo& event = *entry.second;
    return event.Status == SpecialEventStatus::InProgress && std::ranges::count(event.Photos, photoId) > 0;
  });
}

}  // namespace

SpritePtr SuperDateImage(const GirlStaticData& girl, const SuperDateStaticData& level) {
  return SpriteById(Format("girl_{0}_super_date_{1}_image", girl.Id, level.Level));
}

void UISuperGameLevel::Describe(Fields& fields) {
  fields.Required("photo", photo);
  fields.Required("button", button);
  fields.Required("buttonText", buttonText);
  fields.Required("bluredPhoto", bluredPhoto);
  fields.Optional("borrowGirlEventBlur", borrowGirlEventBlur);
  fields.Required("lockImage", lockImage);
  fields.Required("lockedSprite", lockedSprite);
  fields.Required("unlockedSprite", unlockedSprite);
}

void UISuperGameLevel::Init(const GirlStaticData& girl, SuperDateLevel level,
                            Callback<SuperDateLevel> onChosen) {
  // The move empties `level`, so the lines below read `data`.
  data = std::move(level);
  callback = std::move(onChosen);
  photo->SetSprite(SuperDateImage(girl, *data));
  // The cover is optional in the template, hence the test.
  if (borrowGirlEventBlur) borrowGirlEventBlur->SetActive(IsInBorrowGirlEvent(data->PhotoId));
  bluredPhoto->SetActive(!data->IsOpen);
  lockImage->SetActive(!data->IsOpen);

  // With `CurrentSuperDate` at 2, open levels 1 and 2 below the top one read as completed and
  // cannot be tapped, while an open level 3 can be played.
  if (data->IsOpen) {
    // The top level can be played again and again.
    const bool isDone =
        data->Level <= girl.CurrentSuperDate && data->Level < StaticConsts::MAX_SUPER_DATE_LEVEL;
    buttonText->SetText(utf8::ToUpper(Locale::Get(isDone ? "completed" : "dialog_date_title")));
    button->SetInteractable(!isDone);
  } else {
    // With `CurrentSuperDate` at 2, a closed level 3 offers to unlock, and a closed level 4 reads
    // as locked with its button disabled.
    const bool isNext = data->Level == girl.CurrentSuperDate + 1;
    SetCheckedText(*buttonText, utf8::ToUpper(Locale::Get(isNext ? "unlock" : "lock")));
    button->SetInteractable(isNext);
    lockImage->SetSprite(isNext ? unlockedSprite : lockedSprite);
  }
  button->OnClick.Replace(this, &UISuperGameLevel::OnButtonClick);
}

void UISuperGameLevelNew::Describe(Fields& fields) {
  fields.Required("photo", photo);
  fields.Required("button", button);
  fields.Required("buttonText", buttonText);
}

void UISuperGameLevelNew::Init(SuperDateLevel level, Callback<SuperDateLevel> onChosen) {
  data = std::move(level);
  callback = std::move(onChosen);
  // Without a matching photo record the sprite is left as it was.
  if (const auto reward = FindById(StaticData::Data().Photos, data->PhotoId))
    photo->SetSprite(reward->Icon());
  SetCheckedText(*buttonText, Locale::Get(data->IsOpen ? "start_match" : "unlock"));
  button->OnClick.Replace(this, &UISuperGameLevelNew::OnButtonClick);
}

}  // namespace velmora
