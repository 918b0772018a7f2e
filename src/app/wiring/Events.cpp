#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "events/EventsComponents.h"
#include "events/hub/UIMainMenuController.h"
#include "ui/screens/UIManager.h"

namespace velmora {

/// This area answers MainMenu of `Areas()`.
void WireEvents() {
  RegisterEventsComponents();
  Areas().MainMenu.Show = [](UIMainMenuButtonType tab, std::optional<MapType> map) {
    UIManager::Instance().ShowWindow<UIMainMenuController>(tab, map);
  };
  Areas().MainMenu.Refresh = [] { UIManager::Instance().RefreshWindow<UIMainMenuController>(); };
}

}  // namespace velmora
