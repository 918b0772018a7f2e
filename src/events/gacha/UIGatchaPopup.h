#pragma once

#include <optional>
#include <vector>

#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "ui/popups/UIBasePopup.h"
#include "ui/screens/InputLock.h"
#include "wire/Replies.h"

namespace velmora {

class SkeletonView;
class UIGatchaRewardGroupElement;
class UIGatchaRewardItem;
class UIMultyStateButton;
class VisualEffectManager;

/// The gift box that opens for crystals, or for nothing when the Mall's timer has run out. The server decides
/// the prizes, and they are revealed once both its reply and the box's opening are over.
///
/// Input is blocked during a roll, but only while this popup is the one shown. When another covers it, the
/// reveal waits and goes on afterwards.
class UIGatchaPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  struct RollUnderWay {
    int Count = 0;
    bool IsBoxOpen = false;
    /// Absent until the server has replied.
    std::optional<std::vector<SRIRollGatchaReward>> Rewards;
    size_t Revealed = 0;
  };

  void OnInit() override;
  void OnEnable() override;
  void OnDisable() override;
  void AddRewardGroups();
  void Refresh();

  void OnOneTimeButtonClick();
  void OnTenTimesButtonClick();
  void OnThanksButtonClick();
  void OnCloseButtonClick();

  void Roll();
  void RollTenTimes();
  void StartRoll(int count, bool isPaid, Color starColor);
  void OnBoxOpened();
  void OnRewards(const std::vector<SRIRollGatchaReward>& rewards);
  void OnRollFailed();
  /// Blocks the input and runs the reveal, from wherever it has got to.
  void ResumeRoll();
  Routine Reveal();
  void EndRoll();

  void PlayBox(std::string_view animation, float timeScale, bool loop);

  Ref<Button> closeButton;
  Ref<Button> oneTimeOpenAdsButton;
  Ref<Button> oneTimeFreeButton;
  Ref<UIMultyStateButton> oneTimeOpenStateButton;
  Ref<UIMultyStateButton> tenTimesOpenStateButton;
  Ref<SkeletonView> giftBoxGraphic;
  Ref<Node> rewardsBotTransform;
  TemplatePtr groupTemplate;
  /// The panel of prizes, and the grid in it.
  Ref<Node> rewardsMainTransform;
  Ref<Node> rewardsTransform;
  TemplatePtr itemTemplate;
  Ref<Button> thanksButton;
  /// The grid's size for one prize and for ten, and how much larger a single prize is drawn.
  Vec2 singlePrizeSize;
  Vec2 tenPrizesSize;
  float singlePrizeScale = 1;

  std::optional<RollUnderWay> roll;
  InputLock lock;
  /// It may end before this popup does when the game quits.
  Ref<VisualEffectManager> effects;
  Tween animationDelayedCall;
  std::vector<Ref<UIGatchaRewardItem>> elements;
  std::vector<Ref<UIGatchaRewardGroupElement>> rewardGroupElements;
};

}  // namespace velmora
