#pragma once

#include "core/data/QuestRecords.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Template;
class Text;
class UIProgressBar;
class UIQuestRewardElement;

/// One quest in the quests window. It has two layouts: a chest for an event's main quest, and a standard row.
class UIQuestElement : public Component {
 public:
  void Init(std::shared_ptr<QuestInfo> quest);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  bool IsComplete() const { return info->CompleteState == QuestCompleteState::Complete; }
  void ShowChest();
  void ShowStandard();
  void ShowProgress(UIProgressBar& bar) const;
  void InitRewards(const std::vector<QuestRewardInfo>& rewards);
  void Claim();
  void OnSkipQuest();

  Ref<Node> mainEventQuestGO;
  Ref<Button> mainQuestTakeOrSkipButton;
  Ref<Text> mainQuestTitleText;
  Ref<Text> mainQuestDescriptionText;
  Ref<Image> mainQuestChestSprite;
  Ref<UIProgressBar> mainQuestProgressBar;

  Ref<Node> standardQuestGO;
  Ref<Button> takeRewardButton;
  Ref<Node> highlight;
  Ref<Image> groupIcon;
  Ref<Text> text;
  Ref<UIProgressBar> questProgressBar;
  Ref<Node> rewardsTransform;
  std::shared_ptr<const Template> rewardTemplate;
  /// From one reward's icon back to the one before.
  Vec2 offset;

  Ref<Button> skipButton;

  std::vector<Ref<UIQuestRewardElement>> elements;
  std::shared_ptr<QuestInfo> info;
};

}  // namespace velmora
