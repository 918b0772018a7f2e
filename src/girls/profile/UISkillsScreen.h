#pragma once

#include "ui/screens/UIBaseController.h"

namespace velmora {

class UISkillsWindow;

/// An empty screen that nothing opens. The player's skills are a tab of `UIPersonalController`.
class UISkillsController : public UIBaseController {
  void InitWindow(Node& windowNode) override;
  void OnDestroyWindow() override { window = {}; }

  Ref<UISkillsWindow> window;
};

class UISkillsWindow : public UIBaseWindow {
 public:
  void Init(UISkillsController& owner) { controller = owner; }
  void ShowPreviousWindow() override;
  void Refresh() override {}

 private:
  Ref<UISkillsController> controller;
};

}  // namespace velmora
