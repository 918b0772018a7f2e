#pragma once

#include "core/data/GirlRecords.h"
#include "engine/templates/Template.h"

namespace velmora {

class Button;
class Image;
class Text;
class UIProgressBar;

/// One item that an affection goal pays. A tap names it.
class UIAffectionRewardElement : public Component {
 public:
  void Init(std::shared_ptr<ItemStaticData> item);

  void Describe(Fields& fields) override;

 private:
  void OnButtonClick();

  Ref<Image> rewardIcon;
  Ref<Text> rewardCount;
  Ref<Button> button;

  std::shared_ptr<ItemStaticData> info;
};

/// An affection goal: its progress, then a button that takes its reward, then a tick.
class UIAffectionElement : public Component {
 public:
  void Init(std::shared_ptr<AffectionInfo> goal);
  void Refresh();

  void Describe(Fields& fields) override;

 private:
  void ShowState(AffectionCompleteState state);
  void TakeReward();

  Ref<Node> completedBg;
  Ref<Node> collectedBg;
  Ref<Node> collectedIcon;
  Ref<Image> icon;
  Ref<Text> title;
  Ref<Text> progressValue;
  TemplatePtr rewardTemplate;
  Ref<Node> rewardsTransform;
  Ref<Button> takeRewardButton;
  Ref<UIProgressBar> questProgressBar;

  std::shared_ptr<AffectionInfo> info;
};

}  // namespace velmora
