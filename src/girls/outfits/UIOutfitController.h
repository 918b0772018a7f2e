#pragma once

#include "ui/screens/UIBaseController.h"

namespace velmora {

class UIOutfitWindow;

/// The screen on which the player dresses the selected girl.
class UIOutfitController : public UIBaseController {
  void InitWindow(Node& windowNode) override;

  Ref<UIOutfitWindow> m_Window;
};

}  // namespace velmora
