#pragma once

#include "ui/screens/UIBaseController.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class UIGirlMenuWindow;

/// The screen about the selected girl: her facts, personality, gifts and affection goals. Opened without an
/// argument it shows the tab that was chosen last.
class UIGirlMenuController : public UIBaseController {
 public:
  void SendData(velmora::MenuButtonType tab = velmora::MenuButtonType::Overview) { MenuButtonType = tab; }

  void OnBackButtonClick();
  void OnAddDollarsButtonClick();
  void OnAddCrystalsButtonClick();
  void OnAddEnergyButtonClick();

  velmora::MenuButtonType MenuButtonType = velmora::MenuButtonType::Overview;

 private:
  void InitWindow(Node& windowNode) override;
  void OnWindowShowen() override;
  void OnHideWindow() override;
  void OnDestroyWindow() override { window = {}; }

  Ref<UIGirlMenuWindow> window;
};

}  // namespace velmora
