#pragma once

#include "core/data/BoardRecords.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class LocalizedText;
class Text;
class UIMultyStateButton;
class UIProgressBar;
class UITooltipButton;

struct UIUserSkillProgressBarColor {
  void Describe(Fields& fields);

  UserSkillType Type{};
  SpritePtr Sprite;
};

/// One of the player's skills: its level, what it does, and the price of the next level in cash.
class UIUserSkillElement : public Component {
 public:
  void Init(std::shared_ptr<UserSkillStaticData> skill);
  void Refresh();

  void Describe(Fields& fields) override;

 private:
  /// Null at the top level.
  const UserSkillUpgrade* NextUpgrade() const;
  void RefreshTooltip();
  void OnUpgradeButtonClick();
  void Upgrade(int level, int charge);

  Ref<Image> skillIcon;
  Ref<LocalizedText> skillTitle;
  Ref<UIProgressBar> skillProgressBar;
  Ref<Text> skillProgressText;
  /// Stands in for the price at the top level.
  Ref<Button> upgradeButton;
  Ref<UIMultyStateButton> buyStateButton;
  Ref<UITooltipButton> tooltipButton;
  Ref<Text> skillCostText;
  Ref<Image> progressBarImage;
  std::vector<UIUserSkillProgressBarColor> progressBarColors;

  std::shared_ptr<UserSkillStaticData> info;
};

}  // namespace velmora
