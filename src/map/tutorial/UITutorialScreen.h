#pragma once

#include "engine/base/Console.h"
#include "engine/scene/Node.h"
#include "ui/screens/UIBaseController.h"

namespace velmora {

class UITutorialController;

/// An empty window, which holds the back key for as long as it is shown.
class UITutorialWindow : public UIBaseWindow {
 public:
  void ShowPreviousWindow() override { Console::Info("Tutor"); }
  void Refresh() override {}

  Ref<UITutorialController> controller;
};

class UITutorialController : public UIBaseController {
  void InitWindow(Node& windowNode) override {
    window = windowNode.Get<UITutorialWindow>();
    window->controller = this;
  }
  void OnDestroyWindow() override { window = nullptr; }

  Ref<UITutorialWindow> window;
};

}  // namespace velmora
