/*
 * Offers the margin to templates as an optional field named "inset".
 */
#include "engine/draw/Opaque.h"

#include "engine/templates/Fields.h"

namespace velmora {

void Opaque::Describe(Fields& fields) { fields.Optional("inset", inset); }

}  // namespace velmora
