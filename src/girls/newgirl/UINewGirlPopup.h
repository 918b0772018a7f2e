#pragma once

#include <memory>

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;
struct GirlStaticData;

/// Presents a girl who has just come to town, and offers to visit her. Its data is her shared record.
class UINewGirlPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnConfirm() override;
  void ShowFigure();
  void Visit();

  Ref<Button> closeButton;
  Ref<Image> zoneBackground;
  Ref<Text> girlName;
  Ref<Text> description;
  Ref<Node> girlTransform;
  Ref<Button> visitButton;

  std::shared_ptr<GirlStaticData> girlData;
};

}  // namespace velmora
