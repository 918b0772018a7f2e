#pragma once

namespace velmora {

/// Lets templates use the components of ui/.
void RegisterUi();

/// Puts the root of the interface on the canvas, with the screen, popup and tooltip managers on it. The
/// components of every screen have to be registered by the time `UIManager::Init` is called.
void CreateInterface();

}  // namespace velmora
