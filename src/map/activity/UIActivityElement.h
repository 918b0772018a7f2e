#pragma once

#include "core/Areas.h"
#include "engine/scene/Component.h"

namespace velmora {

class Text;

/// A red badge with the number of news of some kinds, hidden while there are none
/// ("Prefabs/UI/ActivityBadge").
class UIActivityElement : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void Refresh();

  /// A mask.
  ActivityType type{};
  Ref<Text> text;
};

}  // namespace velmora
