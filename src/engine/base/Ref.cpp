/*
 * Ends an object's shared life record, which the last holder, object or handle, then frees.
 */
#include "engine/base/Ref.h"

#include <stdexcept>

namespace velmora {

Object::~Object() {
  Expire();
  if (--life->holders == 0) delete life;
}

void Object::Expire() { life->isAlive = false; }

void ThrowDeadRef() { throw std::logic_error("An empty Ref, or one to a destroyed object, was used"); }

}  // namespace velmora
