#pragma once

#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"

namespace velmora {

/// A link between two gems; it only holds its picture.
class LinkElement : public Component {
 public:
  void Describe(Fields& fields) override { fields.Optional("image", image); }

  Ref<Image> image;
};

}  // namespace velmora
