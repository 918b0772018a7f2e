#pragma once

#include "core/data/QuestRecords.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;

/// One reward of a quest: its picture and amount. A tap says what it is.
class UIQuestRewardElement : public Component {
 public:
  /// Money that is a quest's only reward gets a bigger picture.
  void Init(const QuestRewardInfo& reward, int rewardCount);

  void Describe(Fields& fields) override;

 private:
  void OnItemClick();

  Ref<Image> icon;
  Ref<Text> text;
  Ref<Button> tooltipButton;
  QuestRewardInfo info;
};

}  // namespace velmora
