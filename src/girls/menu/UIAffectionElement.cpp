/*
 * Shows one affection goal with its rewards and pays them out on a tap. The element keeps the
 * shared goal record and reads it anew in `Refresh`, so progress made elsewhere appears once the
 * owner calls that. `TakeReward` reports to the server and then makes the same change in the local
 * data; it does not redraw the element itself.
 */
#include "girls/menu/UIAffectionElement.h"

#include "core/data/StaticDataExtensions.h"
#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/photos/Announcement.h"
#include "server/NewServerManager.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

constexpr Color OPEN_TITLE_COLOR{65.f / 255, 95.f / 255, 139.f / 255, 1};
constexpr Vec2 COLLECTED_TITLE_POSITION{-350, -85};

// Finds the girl and the outfit behind an item and announces the picture. An item that leads to no
// outfit is passed over silently.
void PresentOutfit(int itemId) {
  const auto [girl, outfit] = StaticDataExtensions::GetGirlAndOutfitInfoByItemId(StaticData::Data(), itemId);
  if (!outfit) return;
  // Otherwise it would hang locked in her wardrobe until the next profile arrives.
  outfit->IsAvailable = true;

  AnnouncePicture({.type = NewPhotoType::Outfit, .girl = girl, .outfitData = outfit});
}

}  // namespace

void UIAffectionRewardElement::Describe(Fields& fields) {
  fields.Required("rewardIcon", rewardIcon);
  fields.Required("rewardCount", rewardCount);
  fields.Optional("button", button);
}

void UIAffectionRewardElement::Init(std::shared_ptr<ItemStaticData> item) {
  info = std::move(item);
  rewardIcon->SetSprite(info->IconResourceId);
  rewardCount->SetText(ToText(info->Count));
  // The button is optional in the template; without it the reward is shown but cannot be tapped.
  // `Replace` keeps a second `Init` from stacking handlers.
  if (button) button->OnClick.Replace(this, &UIAffectionRewardElement::OnButtonClick);
}

void UIAffectionRewardElement::OnButtonClick() {
  Tooltips().ShowTooltip(Locale::Get(info->TitleKey), GetNode());
}

void UIAffectionElement::Describe(Fields& fields) {
  fields.Required("completedBg", completedBg);
  fields.Required("collectedBg", collectedBg);
  fields.Required("collectedIcon", collectedIcon);
  fields.Required("icon", icon);
  fields.Required("title", title);
  fields.Required("progressValue", progressValue);
  fields.Required("rewardTemplate", rewardTemplate);
  fields.Required("rewards", rewardsTransform);
  fields.Required("takeRewardButton", takeRewardButton);
  fields.Required("questProgressBar", questProgressBar);
}

// Meant for one call per element: the rewards are added below whatever `rewardsTransform` already
// holds.
void UIAffectionElement::Init(std::shared_ptr<AffectionInfo> goal) {
  info = std::move(goal);
  for (const auto& reward : info->Rewards) {
    Instantiate<UIAffectionRewardElement>(rewardTemplate, *rewardsTransform)->Init(reward);
  }
  // A goal without an icon keeps the sprite of the template.
  if (!info->Icon.empty()) icon->SetSprite(info->Icon);
  title->SetText(Locale::Get(info->Title));
  takeRewardButton->OnClick.Replace(this, &UIAffectionElement::TakeReward);
  Refresh();
}

void UIAffectionElement::Refresh() {
  progressValue->SetText(Format("{0}/{1}", info->CurrentProgress, info->MaxProgress));
  ShowState(info->CompleteState);
  // Both counts are cast before dividing: 3 of 10 gives 0.3, where whole numbers would give 0
  // until the goal is reached.
  questProgressBar->SetProgress(static_cast<float>(info->CurrentProgress) /
                                static_cast<float>(info->MaxProgress));
}

void UIAffectionElement::ShowState(AffectionCompleteState state) {
  const bool isOpen = state == AffectionCompleteState::InProgress;
  const bool isComplete = state == AffectionCompleteState::Complete;
  const bool isTaken = state == AffectionCompleteState::RewardTaken;
  // A state outside these three leaves the element as it was, rather than hiding all its parts.
  if (!isOpen && !isComplete && !isTaken) return;

  questProgressBar->SetActive(isOpen);
  // The numbers give way only to the reward button; a taken goal shows them again, without the
  // bar.
  progressValue->SetActive(!isComplete);
  completedBg->SetActive(isComplete);
  takeRewardButton->SetActive(isComplete);
  rewardsTransform->SetActive(!isTaken);
  collectedBg->SetActive(isTaken);
  collectedIcon->SetActive(isTaken);
  title->color = isOpen ? OPEN_TITLE_COLOR : Color::White();
  // Nothing in this class moves the title back, so a taken goal counts as being in its last state.
  if (isTaken) title->GetNode().SetAnchoredPosition(COLLECTED_TITLE_POSITION);
}

void UIAffectionElement::TakeReward() {
  // Only a complete goal pays; a tap that arrives in another state changes nothing.
  if (info->CompleteState != AffectionCompleteState::Complete) return;
  StaticData& data = StaticData::Data();
  Server().TakeAffectionReward(info->Id);
  for (const auto& reward : info->Rewards)
    StaticDataExtensions::ChangeItemCount(data, reward->Id, reward->Count);
  // The items are already counted when the announcement is made, and the goal is marked as taken
  // after it.
  if (const auto outfit = FindBy(info->Rewards, &ItemStaticData::Type, ItemType::Outfit))
    PresentOutfit(outfit->Id);
  StaticDataExtensions::TakeAffection(data, *info);
}

}  // namespace velmora
