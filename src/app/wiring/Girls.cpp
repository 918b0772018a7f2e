#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "girls/GirlsComponents.h"

namespace velmora {

void WireGirls() { RegisterGirlsComponents(); }

}  // namespace velmora
