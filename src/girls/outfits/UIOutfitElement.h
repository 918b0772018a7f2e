#pragma once

#include "core/data/GirlRecords.h"
#include "engine/base/Callback.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;

/// A tile of the wardrobe: a small figure in one outfit, or its silhouette. A tap puts an available one on.
class UIOutfitElement : public Component {
 public:
  using ChoiceCallback = Callback<const GirlOutfitInfo&>;

  /// The girl has to have an outfit of this type.
  void Init(std::shared_ptr<GirlStaticData> girl, OutfitType type, ChoiceCallback onChosen);
  void EnableSelection();
  void DisableSelection();

  void Describe(Fields& fields) override;

  std::shared_ptr<GirlOutfitInfo> OutfitData;

 private:
  void OnButtonClick();

  Ref<Image> bgImage;
  Ref<Button> button;
  Ref<Node> spawnPoint;
  Ref<Node> lockIcon;
  SpritePtr inactiveSprite;
  SpritePtr activeSprite;

  ChoiceCallback callback;
  std::shared_ptr<GirlStaticData> girlData;
  /// Whether this is the selected tile.
  bool clicked = false;
};

}  // namespace velmora
