/*
 * Registers the components of the events area and connects the main menu's calls to its window and
 * to the tooltip for gatcha groups.
 */
#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "events/EventsComponents.h"
#include "events/gacha/UIGatchaGroupTooltip.h"
#include "events/hub/UIMainMenuController.h"
#include "ui/screens/UIManager.h"

namespace velmora {

/// This area answers MainMenu of `Areas()`.
void WireEvents() {
  RegisterEventsComponents();
  // The start-up comes here with the Map tab and no map type once the first scenario is complete.
  Areas().MainMenu.Show = [](UIMainMenuButtonType tab, std::optional<MapType> map) {
    UIManager::Instance().ShowWindow<UIMainMenuController>(tab, map);
  };
  Areas().MainMenu.ShowGatchaGroupTooltip = [](Node& parent, std::optional<std::string> text,
                                               GatchaRewardType group, Vec2 worldPosition) {
    // Each call creates another tooltip under the parent. Without a text, Init is skipped, and the
    // group and the position go unused.
    const auto tooltip = Instantiate<UIGatchaGroupTooltip>(UIGatchaGroupTooltip::TEMPLATE, parent);
    if (text) tooltip->Init(*text, group, worldPosition);
    tooltip->Show();
  };
  Areas().MainMenu.Refresh = [] { UIManager::Instance().RefreshWindow<UIMainMenuController>(); };
}

}  // namespace velmora
