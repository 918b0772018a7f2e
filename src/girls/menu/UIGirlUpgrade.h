#pragma once

#include "core/data/GirlRecords.h"
#include "engine/base/Callback.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"
#include "server/PendingAction.h"

namespace velmora {

class Button;
class Image;
class LocalizedText;
class Text;
class UIMultyStateButton;
class UIProgressBar;
class UITooltipButton;

struct UIGirlUpgradeProgressBarColor {
  void Describe(Fields& fields);

  GemType Type{};
  SpritePtr Sprite;
};

/// One gem colour of a girl's personality. The next level is bought with items, and crystals stand in for
/// those that are missing. A row that has no track or no item to show hides itself.
class UIGirlUpgrade : public Component {
 public:
  void Init(std::shared_ptr<GirlStaticData> owner, Callback<> afterUpgrade);
  void Refresh();

  void Describe(Fields& fields) override;

 private:
  /// Finds the track, its two levels and the item anew, and says whether there is a row to draw.
  bool LookUpRecords();
  int MissingItems() const;
  int CrystalPrice() const;

  void ShowNextLevel();
  void ShowLastLevel();
  void RefreshBonusTooltip();

  void OnItemClick();
  void OnUpgradeButtonClick();
  void OnUpgradeButtonForCrystals();
  void UpgradeForCrystals(int charge);
  /// What both ways to pay have in common. `isForce` means with crystals.
  /// Gives its action, whose acceptance the quests that it advances wait for.
  PendingAction RaiseLevel(bool isForce);
  void ApplyQuests(const Upgrade& reached);
  void FinishUpgrade();

  GemType gem_type{};
  Ref<Image> gemIcon;
  Ref<LocalizedText> title;
  std::vector<Ref<Image>> upgradeLevels;
  Ref<Image> itemToUpgrade;
  Ref<Text> nextLevelText;
  Ref<UIProgressBar> itemsProgressBar;
  Ref<Image> progressBarImage;
  Ref<Button> upgradeButton;
  Ref<LocalizedText> upgradeButtonText;
  Ref<UIMultyStateButton> upgradeButtonForCrystals;
  Ref<Node> maxGradeText;
  Ref<Node> defaultBackground;
  Ref<Node> completedBackground;
  Ref<UITooltipButton> tooltip;
  std::string tooltipId;
  std::string tooltipMaxId;
  Ref<Button> tooltipButton;
  std::vector<UIGirlUpgradeProgressBarColor> progressBarColors;

  std::shared_ptr<GirlStaticData> girl;
  /// What the next level takes; at the last level, what that one took.
  std::shared_ptr<ItemStaticData> item;
  std::shared_ptr<GirlUpgrade> currentUpgrade;
  /// Both point into `currentUpgrade`, and either may be null.
  const Upgrade* nextUpgradeLevel = nullptr;
  const Upgrade* courentUpgradeLevel = nullptr;
  Callback<> callback;
};

}  // namespace velmora
