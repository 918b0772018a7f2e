#pragma once

#include "ui/screens/UIBaseController.h"

namespace velmora {

class UIMatch3Window;

/// The screen round the board. It connects its window to the running match while it is shown, and lets the
/// player leave.
class UIMatch3Controller : public UIBaseController {
 public:
  /// Asks whether to leave, unless a move is being played out.
  void OnBackButtonClick();

 private:
  void InitWindow(Node& windowNode) override;
  void OnWindowShowen() override;
  void OnHideWindow() override;
  void OnDestroyWindow() override { window = nullptr; }
  void OnQuit() override;

  Ref<UIMatch3Window> window;
};

}  // namespace velmora
