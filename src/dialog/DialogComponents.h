#pragma once

namespace velmora {

/// Lets templates use the components of dialog/. Call it once for each engine.
void RegisterDialogComponents();

}  // namespace velmora
