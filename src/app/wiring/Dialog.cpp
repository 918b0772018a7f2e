/*
 * Registers the dialog components and connects the calls of the Dialog area to the dialog screen.
 */
#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "dialog/DialogComponents.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "dialog/screen/UIDialogController.h"
#include "ui/screens/UIManager.h"

namespace velmora {

/// This area answers Dialog of `Areas()`.
void WireDialog() {
  RegisterDialogComponents();
  Areas().Dialog.Init = [] { Dialogs().Init(); };
  Areas().Dialog.Show = [](std::optional<std::string> stageKey) {
    // Without a key, Dialogs() handles the request. With one, as for the first scenario, the
    // window opens directly with that key.
    if (!stageKey) {
      Dialogs().ShowDialogScreen();
    } else {
      UIManager::Instance().ShowWindow<UIDialogController>(*stageKey);
    }
  };
}

}  // namespace velmora
