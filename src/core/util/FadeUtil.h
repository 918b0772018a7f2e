#pragma once

#include "engine/scene/Node.h"

namespace velmora {

/// Routines that fade the images and texts of a node, and with `withChildren` also those below it. They end
/// early when the node is destroyed.
namespace FadeUtil {

/// Activates the node and blends every alpha from 0 to `endAlpha`.
Routine FadeIn(Ref<Node> node, float duration, float endAlpha, bool withChildren);

/// Fades to nothing, images faster than texts, and deactivates the node.
Routine FadeOut(Ref<Node> node, float duration, bool withChildren);

}  // namespace FadeUtil

}  // namespace velmora
