#pragma once

#include "ui/screens/UIBaseController.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class UIAnimation;
class UIPersonalWindow;

/// The player's own screen, a tab of the main menu: skills, inventory and settings.
class UIPersonalController : public UIBaseController {
 public:
  /// `Skills`, `Inventory` or `Settings`.
  void SendData(velmora::MenuButtonType tab = velmora::MenuButtonType::Skills) { MenuButtonType = tab; }

  void OnSoundMute(bool isOn);
  void OnReplicasMute(bool isOn);

  velmora::MenuButtonType MenuButtonType = velmora::MenuButtonType::Skills;

 private:
  void InitWindow(Node& windowNode) override;
  void OnStartShowWindow() override;
  void OnDestroyWindow() override { window = {}; }

  Ref<UIAnimation> animation;
  Ref<UIPersonalWindow> window;
};

}  // namespace velmora
