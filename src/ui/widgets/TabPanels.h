#pragma once

#include <initializer_list>

#include "ui/widgets/UIMenuButton.h"

namespace velmora {

struct TabPanel {
  MenuButtonType tab;
  /// May be empty.
  Ref<Node> panel;
};

/// Shows the panel of this tab and hides the others. For a tab that is not listed it changes nothing, and
/// returns false.
bool ShowPanelOf(MenuButtonType tab, std::initializer_list<TabPanel> panels);

}  // namespace velmora
