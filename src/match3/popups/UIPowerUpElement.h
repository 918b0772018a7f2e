#pragma once

#include "core/data/ItemRecords.h"
#include "core/data/Match3Data.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;
class UIMultyStateButton;
class UITooltipButton;

/// The slot of one power-up before a date. A tap chooses it or puts it back; one that the player lacks is
/// bought first.
class UIPowerUpElement : public Component {
 public:
  /// Opens the shop in front of the popup that holds the slots.
  static constexpr int SHOP_WEIGHT = 2;

  /// A slot whose power-up has no item stays as its template has it.
  void Init(MatchGameMode gameMode);

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  bool IsChosen() const;
  /// Tells the player when it is not.
  bool CheckUsable() const;
  void OnBuyItemButtonClick();
  void OnPowerUpActivateButtonClick();
  void Buy(int price);

  PowerUpType powerUpType{};
  Ref<Image> icon;
  Ref<Node> countBadge;
  Ref<Text> count;
  /// Both are shown while it is chosen.
  Ref<Node> activeCell;
  Ref<Node> usedSprite;
  Ref<UIMultyStateButton> buyItemButton;
  /// Takes the price's place while the player has some.
  Ref<Button> useButton;
  Ref<UITooltipButton> tooltipButton;
  Ref<Node> lockSprite;

  std::shared_ptr<ItemStaticData> info;
  MatchGameMode mode{};
};

}  // namespace velmora
