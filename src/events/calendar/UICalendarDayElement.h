#pragma once

#include "core/data/EventRecords.h"
#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;

/// What a day's cell shows in one state.
struct UICalendarAssociator {
  DailyRewardState State{};
  Ref<Node> AvailableTransform;

  void Describe(Fields& fields);
};

/// The icon of a day's currency or item. Null for a girl, and for an item that does not exist.
std::shared_ptr<const Sprite> RewardIconOf(const DailyRewardInfo& day);

/// One day of the calendar. It answers a tap only while its reward is ready.
class UICalendarDayElement : public Component {
 public:
  void Init(std::shared_ptr<DailyRewardInfo> reward, Callback<std::shared_ptr<DailyRewardInfo>> onClaim);
  void Refresh();

  void Describe(Fields& fields) override;

 private:
  void ShowPicture();
  void OnMainButtonClick() { callback(info); }

  Ref<Button> mainButton;
  Ref<Node> claimButton;
  Ref<Image> rewardIcon;
  Ref<Image> girlIcon;
  Ref<Text> rewardCount;
  Ref<Text> avaliabeRewardCount;
  Ref<Text> claimedRewardCount;
  Ref<Text> day;
  std::vector<UICalendarAssociator> state;

  std::shared_ptr<DailyRewardInfo> info;
  Callback<std::shared_ptr<DailyRewardInfo>> callback;
};

/// Marks the cell of the seventh day.
class UILastCalendarDayElement : public Component {};

}  // namespace velmora
