#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Says that the graphics of its node hide their rectangle wholly, so that nothing beneath them in the
/// sorting order need be drawn there. It holds only while they are upright, unfaded and without a material.
///
///     <image name="Backdrop" sprite="screen_bg" mode="cover" fill="0"><Opaque/></image>
class Opaque final : public Component {};

}  // namespace velmora
