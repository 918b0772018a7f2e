#pragma once

#include <memory>
#include <string>

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;
class UIMultyStateButton;
struct ItemStaticData;
struct ItemToUnlock;

using ItemToUnlockCallback = Callback<std::shared_ptr<ItemToUnlock>>;

/// The crystals that stand in for the items that the player lacks.
int MissingItemsPrice(const ItemToUnlock& requirement);

/// The item's name and, on a line of their own, the zones that give it.
std::string ItemTooltipText(const ItemStaticData& item);

/// One item that has to be handed in: how many the player has, and a button that either hands them in or buys
/// the missing ones. It only reports the choice. It is 170 high and fills its parent's width.
class UIItemToUnlockElementNew : public Component {
 public:
  static constexpr char TEMPLATE[] = "Prefabs/UI/Shop/ItemToUnlock";

  void Init(std::shared_ptr<ItemToUnlock> requirement, ItemToUnlockCallback onUnlockByItems,
            ItemToUnlockCallback onUnlockByCrystals);
  /// Whether this is the row of that item.
  bool CompareInfo(const ItemToUnlock& other) const;

  void Describe(Fields& fields) override;

 private:
  void Redraw();
  void Choose(const ItemToUnlockCallback& callback);
  void OnItemClick();

  Ref<Image> itemIcon;
  Ref<Image> cellImage;
  Ref<Text> itemCountText;
  Ref<Button> unlockItemButton;
  Ref<Text> unlockItemButtonText;
  Ref<UIMultyStateButton> buyStateButton;
  Ref<Button> tooltipButton;

  std::shared_ptr<ItemToUnlock> info;
  ItemToUnlockCallback itemUnlockCallback;
  ItemToUnlockCallback crystallUnlockCallback;
};

/// A plainer row, with one button and no way to pay in crystals.
class UIItemToUnlockElement : public Component {
 public:
  static constexpr char TEMPLATE[] = "Prefabs/UI/Shop/ItemToUnlockPlain";

  void Init(std::shared_ptr<ItemToUnlock> info, ItemToUnlockCallback callback);

  void Describe(Fields& fields) override;

 private:
  Ref<Image> itemIcon;
  Ref<Text> itemCountText;
  Ref<Button> unlockItemButton;
  Ref<Text> unlockItemButtonText;
};

}  // namespace velmora
