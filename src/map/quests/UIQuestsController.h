#pragma once

#include "ui/screens/UIBaseController.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class UIAnimation;
class UIQuestsWindow;

/// The quests screen. While it is shown, its window follows the quest engine.
class UIQuestsController : public UIBaseController {
 public:
  void SendData(velmora::MenuButtonType tab = velmora::MenuButtonType::NormalQuests) { MenuButtonType = tab; }

  /// The selected tab.
  velmora::MenuButtonType MenuButtonType = velmora::MenuButtonType::NormalQuests;

 private:
  void InitWindow(Node& windowNode) override;
  void OnStartShowWindow() override;
  void OnWindowShowen() override;
  void OnHideWindow() override;
  void OnDestroyWindow() override { window = nullptr; }

  Ref<UIQuestsWindow> window;
  Ref<UIAnimation> animation;
};

}  // namespace velmora
