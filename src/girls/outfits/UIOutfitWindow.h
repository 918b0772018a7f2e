#pragma once

#include "core/data/GirlRecords.h"
#include "engine/draw/Sprite.h"
#include "engine/templates/Template.h"
#include "ui/screens/UIBaseWindow.h"

namespace velmora {

class Button;
class Image;
class ScrollView;
class Text;
class UIGirl;
class UIOutfitElement;

/// A girl's wardrobe: a strip of her outfits under a large figure that wears the chosen one. In view mode the
/// controls make way for the figure.
class UIOutfitWindow : public UIBaseWindow {
 public:
  void Init(std::shared_ptr<GirlStaticData> girl);
  void ShowPreviousWindow() override;
  void Refresh() override {}

  void Describe(Fields& fields) override;

 private:
  void SpawnGirlOutfits();
  /// Dresses the large figure, which the first call makes.
  void SpawnGirl(OutfitType type);
  /// Larger on a taller screen.
  static float ScaleModifier();

  void OnOutfitChosen(const GirlOutfitInfo& outfit);
  void OnViewButtonClick();
  void AnimateGlow();

  Ref<Node> topGroup;
  Ref<Node> botGroup;
  Ref<Node> girlTransform;
  Ref<ScrollView> scrollRect;
  TemplatePtr tileTemplate;
  Ref<Button> backButton;
  Ref<Button> viewButton;
  Ref<Image> viewButtonIcon;
  /// The icon that the view button does not show now.
  SpritePtr viewButtonTempSprite;
  Ref<Node> glow;
  Ref<Node> lockPart;
  Ref<Text> unlockText;

  std::shared_ptr<GirlStaticData> girlData;
  std::vector<Ref<UIOutfitElement>> tiles;
  Ref<UIGirl> girlSceneObject;
  bool isViewButtonPressed = false;
  Vec2 initialGirlScale;
};

}  // namespace velmora
