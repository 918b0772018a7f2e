// Joins the floors of the house for one run. Each function has a file of its own, in which it registers the
// components that templates may name, and answers the calls of core/Areas.h that are its own. They run before
// the first frame; what has to happen during the start-up is called from there through `Areas()`.
#pragma once

namespace velmora {

/// core/, server/ and ui/. It also creates the interface, and so comes first.
void WireFoundation();

void WireMatch3();
void WireMap();
void WireDialog();
void WireGirls();
void WireEvents();

}  // namespace velmora
