#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;
class Image;
class ProfitTimer;
class Text;
struct ZoneStaticData;

/// A zone's income on the map: a countdown, then a button whose coin flies up when it is collected. The Mall
/// has no coin; its button stands for the free gacha roll.
class Profit : public Component {
 public:
  enum class ProfitType { REWARD, TIMER };

  void Init(const ZoneStaticData& zone, Callback<Profit&> onCollect);
  void StartProfitTimer(int seconds);
  /// Shows or hides the button or the countdown.
  void SetActive(bool isActive, ProfitType part);
  /// False while the coin flies.
  bool CanTap() const { return canTap; }
  Event<>& OnTimerComplete();

  void Describe(Fields& fields) override;

  /// Raised ahead of the zone's handler, except at the Mall.
  Event<Profit&> OnRewardClick;
  /// Raised when the coin has flown. A profile that came meanwhile may have had the income otherwise.
  Event<> OnCoinFlown;

 private:
  void GetSoftAnim();
  void EndSoftAnim();
  void OnFocus(bool hasFocus) override;

  Ref<ProfitTimer> profitTimer;
  Ref<Button> rewardButton;
  Ref<Image> coinIcon;
  Ref<Text> revenueLabel;
  /// The bubble round the coin, which fades as the coin leaves it.
  Ref<Image> bubble;

  int revenueValue = 0;
  bool canTap = true;
  Vec2 coinStartPos;
  Tween getSoftTween;
};

}  // namespace velmora
