// The event that lends the player a girl, who stays if all her hearts and stars are won in time.
#pragma once

#include "events/hub/HubFeature.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;
class UICountdown;
struct BorrowGirlEventInfo;

/// The first that is in progress, or null.
std::shared_ptr<BorrowGirlEventInfo> RunningBorrowEvent();

/// Its button on the hub, with her face and the time that is left.
class BorrowGirlFeature : public HubFeature {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void Refresh() override;

  Ref<Button> borrowGirlEventButton;
  Ref<UICountdown> borrowGirlEventTimer;
  Ref<Image> face;
};

/// How far the player has come with her. It takes no data.
class UIBorrowGirlEventPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowProgress();

  Ref<Button> closeButton;
  Ref<Button> okButton;
  Ref<UICountdown> timer;
  Ref<Text> title;
  Ref<Text> description;
  Ref<Image> portrait;
  /// The full ones, which lie over empty ones.
  std::vector<Ref<Image>> hearts;
  std::vector<Ref<Image>> stars;
};

}  // namespace velmora
