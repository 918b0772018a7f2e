#pragma once

#include <memory>

#include "ui/popups/UIBasePopup.h"

namespace velmora {

struct CrosspromoData;

/// The popup's argument, by value.
struct CrosspromoGamePopupInfo {
  std::shared_ptr<CrosspromoData> crossPromoData;
  Callback<> OnPromoComplete;
};

/// Runs a cross-promotion's mini-game, and hands out its picture when that is won. Closing it gives nothing.
class UICrosspromoGamePopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnGameComplete();

  Ref<Node> gameTransform;
  Ref<Button> closeButton;
};

}  // namespace velmora
