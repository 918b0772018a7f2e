/*
 * Draws one level's card and passes a tap on its main button to the owner. Init stores the record
 * and the callback first, since ShowState and ShowPrize read the record. The level's state sets
 * the button, the lock and the mist, while PrizeOf decides which prize is shown. The card is drawn
 * once, in Init, and does not follow later changes, but a tap reads the state of that moment.
 */
#include "events/dungeon/UiDungeonLevel.h"

#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/dungeon/DungeonRules.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/Labels.h"

namespace velmora {

void UiDungeonLevel::Describe(Fields& fields) {
  fields.Required("photo", photo);
  fields.Required("mist", bluredPhoto);
  fields.Required("lock", lockImage);
  fields.Required("number", numberText);
  fields.Required("button", button);
  fields.Required("buttonImage", buttonImage);
  fields.Required("buttonText", buttonText);
  fields.Required("chestRewardButton", chestRewardButton);
  fields.Required("chestReward", chestReward);
  fields.Required("girlRewardButton", girlRewardButton);
  fields.Required("girlReward", girlReward);
  fields.Required("buttonActiveSprite", buttonActiveSprite);
  fields.Required("buttonLockedSprite", buttonLockedSprite);
  fields.Required("buttonCompletedSprite", buttonCompletedSprite);
}

void UiDungeonLevel::Init(std::shared_ptr<DungeonEventLevel> levelInfo, LevelCallback onChosen) {
  info = std::move(levelInfo);
  callback = std::move(onChosen);
  photo->SetSprite(SpriteById(info->Image));
  numberText->SetText(Locale::Get("dungeon_event_level", info->GlobalOrder));
  button->OnClick.Add(this, &UiDungeonLevel::OnClick);
  ShowState();
  ShowPrize();
}

void UiDungeonLevel::ShowState() {
  const bool isReached = info->State != DungeonLevelState::NotAvaliable;
  // A completed level stays pressable, so that a tap can explain why nothing opens.
  button->SetInteractable(isReached);
  lockImage->SetActive(!isReached);
  // The mist lifts only when the level is won; an unlocked one is still covered.
  bluredPhoto->SetActive(info->State != DungeonLevelState::Completed);
  // Locked means reached with parts to pay, so it gets the active sprite and an offer to unlock.
  // The locked sprite belongs to NotAvaliable.
  switch (info->State) {
    case DungeonLevelState::NotAvaliable: return ShowButton("lock", buttonLockedSprite);
    case DungeonLevelState::Locked: return ShowButton("unlock", buttonActiveSprite);
    case DungeonLevelState::Unlocked: return ShowButton("start_match", buttonActiveSprite);
    case DungeonLevelState::Completed: return ShowButton("completed", buttonCompletedSprite);
  }
}

void UiDungeonLevel::ShowButton(const char* textKey, const SpritePtr& sprite) {
  SetCheckedText(*buttonText, utf8::ToUpper(Locale::Get(textKey)));
  buttonImage->SetSprite(sprite);
}

void UiDungeonLevel::ShowPrize() {
  // With rewards and not yet completed, level 6 shows a bronze chest and level 24 a girl; level 7
  // shows neither.
  const DungeonPrize prize = PrizeOf(*info);
  const bool isChest = prize.Type == DungeonPrize::Kind::Chest;
  // Both buttons are set before the early return, so a card without a prize hides both.
  chestRewardButton->SetActive(isChest);
  girlRewardButton->SetActive(prize.Type == DungeonPrize::Kind::Girl);
  if (prize.Type == DungeonPrize::Kind::None) return;

  (isChest ? chestReward : girlReward)->SetSprite(SpriteById(prize.Sprite));
  (isChest ? chestRewardButton : girlRewardButton)->OnClick.Replace(this, [this, prize] {
    // The prize is captured by value, as the local one is gone when the tap comes. Its key points
    // to a string literal and stays valid.
    Tooltips().ShowTooltip(Locale::Get(prize.TextKey), GetNode());
  });
}

void UiDungeonLevel::OnClick() {
  // The owner hears of a level only while it is not completed.
  if (info->State != DungeonLevelState::Completed) return callback(info);
  Tooltips().ShowFloatingTooltip(Locale::Get("de_already_completed"));
}

}  // namespace velmora
