#pragma once

#include "engine/scene/Component.h"
#include "wire/Enums.h"

namespace velmora {

class Button;
class Image;

/// The icon of one kind of prize. A tap lists the prizes of that kind.
class UIGatchaRewardGroupElement : public Component {
 public:
  /// It hides itself when there is no such prize to show.
  void Init(GatchaRewardType groupType);

  void Describe(Fields& fields) override;

 private:
  void OnClick();

  Ref<Image> rewardIcon;
  Ref<Button> button;
  GatchaRewardType type{};
};

}  // namespace velmora
