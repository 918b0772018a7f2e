#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora {

/// A screen or a popup, and a way to open it with no road leading there.
struct Exhibit {
  std::string name;
  std::function<void()> open;
};

/// Every popup, and every screen that comes after the hub. They are for the "events" save, and each is opened
/// from the hub.
std::vector<Exhibit> Showcase();

/// Leaves an exhibit for the hub.
void CloseExhibit();

/// Starts a date with a girl of the sample saves, as the start popup does.
void StartSampleDate();

}  // namespace velmora
