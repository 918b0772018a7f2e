#pragma once

#include "core/data/ItemRecords.h"
#include "engine/templates/Template.h"

namespace velmora {

class Button;
class Image;
class Text;

/// A cell of the inventory. A tap names its item and the zones that give it.
class UIInventoryElement : public Component {
 public:
  /// Without an item the cell stays empty.
  void Init(std::shared_ptr<ItemStaticData> item);

  void Describe(Fields& fields) override;

 private:
  void OnItemClick();

  Ref<Image> icon;
  Ref<Text> countText;
  Ref<Button> tooltipButton;

  std::shared_ptr<ItemStaticData> info;
};

/// Items under a heading, four to a row. Empty cells complete the last row, and the height follows the rows.
class UIInventoryGroup : public Component {
 public:
  void Init(const Records<ItemStaticData>& items);

  void Describe(Fields& fields) override;

 private:
  Ref<Node> elementsTransform;
  TemplatePtr cellTemplate;
  /// Shown in place of the cells when there are none.
  Ref<Node> emptyHint;
};

}  // namespace velmora
