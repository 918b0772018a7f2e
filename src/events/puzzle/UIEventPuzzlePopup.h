#pragma once

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class UIEarnMojoOptions;

/// Opens a round of the puzzle event, and serves as its rules: the time left and the ways to earn points.
class UIEventPuzzlePopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;

  Ref<Button> closeButton;
  Ref<UIEarnMojoOptions> earnOptions;
};

}  // namespace velmora
