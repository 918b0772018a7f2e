#pragma once

namespace velmora {

/// How far a speech bubble has got with its line.
enum class PrintingState { Showing = 0, Printing = 1, FullText = 2, Hiding = 3, Hidden = 4 };

}  // namespace velmora
