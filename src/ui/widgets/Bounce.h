#pragma once

namespace velmora {

class Node;

/// Lets a node swell and spring back to a scale of 1, to show that what it pictures has just improved.
void Bounce(Node& node);

}  // namespace velmora
