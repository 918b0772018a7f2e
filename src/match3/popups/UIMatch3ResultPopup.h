#pragma once

#include "engine/tween/Tween.h"
#include "match3/popups/MatchPopupInfos.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class RewardElement;
class Template;
class Text;
class UIGirl;

/// The outcome of a date: the girl and what she has to say, her hearts or stars, the rewards and a new photo.
/// Every way of closing it confirms.
class UIMatch3ResultPopup : public UIBasePopup {
 public:
  void Close() override { OnConfirm(); }

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnConfirm() override;
  void OnDisable() override;
  void Refresh();
  void ShowPhoto();
  void ShowReplica(Text& label);
  void SetUpHeartsAndStars(const GirlStaticData& girl);
  void SetUpRewardsData(bool isWin);

  // The entrance.
  void Enter();
  void PlayReaction();
  /// The heart or star that this match has won, if it has.
  Ref<Image> NewMark() const;

  Ref<Text> title;
  Ref<Button> confirmButton;
  Ref<Button> closeButton;
  Ref<Text> currencyForAdText;
  Ref<Node> onAdButtonEnergyImage;
  Ref<Image> zoneImage;
  Ref<Node> girlTransform;
  /// Her line with a new photo beside it, and her line alone.
  Ref<Node> winTransform;
  Ref<Text> winGirlReplica;
  Ref<Node> loseTransform;
  Ref<Text> loseGirlReplica;
  Ref<Image> photoIcon;
  /// Veils the photo of a girl who is only borrowed.
  Ref<Node> blur;
  Ref<Node> heartsTransform;
  std::vector<Ref<Image>> hearts;
  Ref<Node> starsTransform;
  std::vector<Ref<Image>> stars;
  std::shared_ptr<const Template> rewardTemplate;
  Ref<Node> rewardTransform;
  Ref<Node> noRewardsText;
  Ref<Node> panel;
  /// Shown only for a win.
  std::vector<Ref<Node>> celebration;
  Ref<Node> markBurst;

  Match3ResultPopupInfo info;
  std::vector<Ref<RewardElement>> rewards;
  Ref<UIGirl> figure;
  /// Of the last reward.
  Tween entrance;
  bool isReplicaPlayed = false;
};

}  // namespace velmora
