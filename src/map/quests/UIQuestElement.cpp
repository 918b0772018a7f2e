/*
 * Shows one quest as a chest or as a standard row, and turns taps into claims or skip offers. The
 * window reuses these rows, so `Init` may bind the same element to a different quest at each
 * refresh and has to set both layouts either way. The button handlers are attached once and read
 * the bound quest at the moment of the tap. The rewards of a standard row come from a small pool
 * of their own, which grows but never shrinks.
 */
#include "map/quests/UIQuestElement.h"

#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/quests/QuestManager.h"
#include "map/quests/UIQuestRewardElement.h"
#include "map/quests/UISkipQuestPopup.h"
#include "ui/widgets/Labels.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

constexpr Color OPEN_QUEST_COLOR{65 / 255.f, 95 / 255.f, 139 / 255.f, 1};
/// For each reward, the share of `offset` by which the group moves to stay centred.
constexpr float REWARD_SHIFT = 0.25f;

}  // namespace

void UIQuestElement::Describe(Fields& fields) {
  fields.Required("chestLayout", mainEventQuestGO);
  fields.Required("chestButton", mainQuestTakeOrSkipButton);
  fields.Required("chestTitle", mainQuestTitleText);
  fields.Required("chestDescription", mainQuestDescriptionText);
  fields.Required("chest", mainQuestChestSprite);
  fields.Required("chestProgress", mainQuestProgressBar);

  fields.Required("standardLayout", standardQuestGO);
  fields.Required("takeRewardButton", takeRewardButton);
  fields.Required("highlight", highlight);
  fields.Required("groupIcon", groupIcon);
  fields.Required("task", text);
  fields.Required("progress", questProgressBar);
  fields.Required("rewards", rewardsTransform);
  fields.Required("reward", rewardTemplate);
  fields.Required("offset", offset);

  fields.Required("skipButton", skipButton);
}

// Handlers are added here and not in `Init`, which runs again at each reuse and would add them a
// second time. They use `info`, so a quest must be bound before a tap can arrive.
void UIQuestElement::OnCreate() {
  takeRewardButton->OnClick.Add(this, &UIQuestElement::Claim);
  skipButton->OnClick.Add(this, &UIQuestElement::OnSkipQuest);
  // Completion is tested at the tap, so the one button claims a finished quest and offers to skip
  // an unfinished one.
  mainQuestTakeOrSkipButton->OnClick.Add(this, [this] { IsComplete() ? Claim() : OnSkipQuest(); });
}

void UIQuestElement::Init(std::shared_ptr<QuestInfo> quest) {
  info = std::move(quest);
  GetNode().name = Format("Quest{0}", info->Id);
  skipButton->SetActive(info->Type == QuestType::Event);
  mainEventQuestGO->SetActive(info->IsMain);
  standardQuestGO->SetActive(!info->IsMain);
  info->IsMain ? ShowChest() : ShowStandard();
}

void UIQuestElement::ShowChest() {
  mainQuestChestSprite->SetSprite(SpriteById(IsComplete() ? "event_chest_opened" : "event_chest_closed"));
  mainQuestTitleText->SetText(utf8::ToUpper(Locale::Get("final_reward")));
  SetCheckedText(*mainQuestDescriptionText, Locale::Get(info->TitleKey, "\n"));
  ShowProgress(*mainQuestProgressBar);
}

void UIQuestElement::ShowStandard() {
  groupIcon->SetSprite(QuestManager::GetQuestIcon(info->Group));
  SetCheckedText(*text, Locale::Get(info->TitleKey));
  // Colour, highlight, claim button and bar are set for both states, because the row may have
  // shown a quest in the other state before. The claim button and the progress bar are never on
  // together.
  text->color = IsComplete() ? Color::White() : OPEN_QUEST_COLOR;
  highlight->SetActive(IsComplete());
  takeRewardButton->SetActive(IsComplete());
  questProgressBar->SetActive(!IsComplete());
  ShowProgress(*questProgressBar);
  InitRewards(info->Rewards);
}

void UIQuestElement::ShowProgress(UIProgressBar& bar) const {
  // Only the first goal is shown. A quest without goals reads "0/0", and the test of `needed`
  // below avoids dividing by zero. With 3 reached of 10, the bar gets 0.3.
  const int reached = info->Goals.empty() ? 0 : info->Goals.front()->CurrentProgress;
  const int needed = info->Goals.empty() ? 0 : info->Goals.front()->GoalValue;
  bar.SetText(Format("{0}/{1}", reached, needed));
  bar.SetProgress(needed > 0 ? static_cast<float>(reached) / static_cast<float>(needed) : 0);
}

void UIQuestElement::InitRewards(const std::vector<QuestRewardInfo>& rewards) {
  const int count = static_cast<int>(rewards.size());
  while (std::ssize(elements) < count) {
    elements.push_back(Instantiate<UIQuestRewardElement>(rewardTemplate, *rewardsTransform));
  }
  // For two rewards the group moves by 2 * 0.25 = 0.5 of `offset`. The icons sit at 0 and -1
  // `offset` within it, so they end up at +0.5 and -0.5. A single reward stays at the origin.
  rewardsTransform->SetAnchoredPosition(count > 1 ? offset * (static_cast<float>(count) * REWARD_SHIFT)
                                                  : Vec2{});
  for (int i = 0; i < std::ssize(elements); ++i) {
    elements[i]->SetActive(i < count);
    // Elements left from a quest with more rewards stay hidden; `rewards[i]` would be out of range
    // for them.
    if (i >= count) continue;
    elements[i]->Init(rewards[i], count);
    elements[i]->GetNode().SetAnchoredPosition(offset * static_cast<float>(-i));
  }
}

void UIQuestElement::Claim() { Quests().TakeQuestReward(info->Id, /*isForce=*/false); }

void UIQuestElement::OnSkipQuest() { OfferQuestSkip(info); }

}  // namespace velmora
