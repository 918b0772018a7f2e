#pragma once

#include "ui/screens/UIBaseController.h"

namespace velmora {

class UIDialogWindow;

/// The screen on which the player meets the selected girl in the selected zone. Every showing makes a new
/// window.
class UIDialogController : public UIBaseController {
 public:
  void SendData(std::string stageKey) { dialogStageId = std::move(stageKey); }

  /// The stage that a new window starts at. It is kept until a scene has led to the map.
  std::string dialogStageId;

 private:
  void InitWindow(Node& windowNode) override;
  void OnWindowShowen() override;
  void OnHideWindow() override;
  void OnDestroyWindow() override;

  Ref<UIDialogWindow> window;
};

}  // namespace velmora
