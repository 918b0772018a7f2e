#pragma once

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Template;
class UICalendarDayElement;
struct DailyRewardInfo;

/// The week of daily rewards. Claiming the day that is ready closes it. It takes no data.
class UICalendarPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnClaimReward(std::shared_ptr<DailyRewardInfo> info);
  void OnClaimDoubleReward(bool isDoubled);
  void Refresh();

  Ref<Button> closeButton;
  Ref<Button> shadowButton;
  Ref<Node> daysTransform;
  Ref<Node> lastDayTransform;
  std::shared_ptr<const Template> dayTemplate;
  std::shared_ptr<const Template> lastDayTemplate;

  std::vector<Ref<UICalendarDayElement>> dayElements;
  std::shared_ptr<DailyRewardInfo> currentRewardInfo;
};

}  // namespace velmora
