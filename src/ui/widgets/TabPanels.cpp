/*
 * Looks the tab up first, then switches each listed panel on or off.
 */
#include "ui/widgets/TabPanels.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace velmora {

bool ShowPanelOf(MenuButtonType tab, std::initializer_list<TabPanel> panels) {
  if (std::ranges::find(panels, tab, &TabPanel::tab) == panels.end()) return false;
  for (const TabPanel& each : panels) {
    // A tab listed without a panel still hides the others.
    if (each.panel) each.panel->SetActive(each.tab == tab);
  }
  return true;
}

}  // namespace velmora
