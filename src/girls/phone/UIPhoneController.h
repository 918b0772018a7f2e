#pragma once

#include "ui/screens/UIBaseController.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class UIAnimation;
class UIPhoneWindow;

/// The player's phone, a tab of the main menu: the gallery, the messages and the girls.
class UIPhoneController : public UIBaseController {
 public:
  void SendData(MenuButtonType tab = MenuButtonType::Photos) { CurrentTab = tab; }

  MenuButtonType CurrentTab = MenuButtonType::Photos;

 private:
  void InitWindow(Node& windowNode) override;
  void OnStartShowWindow() override;
  void OnWindowShowen() override;
  void OnHideWindow() override;
  void OnDestroyWindow() override { window = {}; }

  Ref<UIPhoneWindow> window;
  Ref<UIAnimation> animation;
};

}  // namespace velmora
