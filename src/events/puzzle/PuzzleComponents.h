#pragma once

namespace velmora {

/// Makes the components of the puzzle event and of the server's rewards known to templates.
void RegisterPuzzleEvent();

}  // namespace velmora
