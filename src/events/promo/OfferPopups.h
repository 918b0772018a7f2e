// The popups of promotions and timed events. They only confirm or cancel; the hub acts on that.
#pragma once

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;
class UICountdown;
class UICustomButton;
struct PromoInfo;

/// Opens with a `std::shared_ptr<PromoInfo>`.
class UIPromoPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowMark(const PromoInfo& info);
  /// While the puzzle event runs, a pack shows its price and the points that it earns.
  void ShowBerries(const PromoInfo& info);

  Ref<UICustomButton> confirmButton;
  Ref<UICustomButton> closeButton;
  Ref<UICustomButton> shadowButton;
  Ref<Text> title;
  Ref<Text> description;
  Ref<Text> buyButtonText;
  Ref<UICountdown> timer;
  Ref<Image> image;
  Ref<Image> oneTimeOffer;
};

/// The panel that explains one event.
struct UIEventAssociator {
  int EventId = 0;
  Ref<Node> EventTransform;

  void Describe(Fields& fields);
};

/// Opens with a `std::shared_ptr<EventInfo>`.
class UIEventPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;

  Ref<Button> confirmButton;
  Ref<Button> closeButton;
  Ref<Button> shadowButton;
  Ref<Text> popupTitle;
  Ref<Image> image;
  std::vector<UIEventAssociator> events;
};

}  // namespace velmora
