#pragma once

#include "girls/photos/NewPhotoPopupData.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;

/// A girl announces a photo or an outfit that the player has won. Takes a `NewPhotoPopupData`. Its View
/// button confirms, and the opener then shows the viewer.
class UINewPhotoPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowFigure();
  void ShowPhoto();
  void ShowOutfit();

  Ref<Button> viewButton;
  Ref<Button> closeButton;
  Ref<Button> shadow;
  Ref<Text> title;
  Ref<Text> text;
  Ref<Image> zoneImage;
  Ref<Node> girlTransform;
  NewPhotoPopupData photoPopupData;
};

}  // namespace velmora
