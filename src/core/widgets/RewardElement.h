#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;
class Text;
struct ZoneReward;

/// One reward: its icon, its count when that is above 0, and its name in a bubble on a tap. A template may
/// leave out any of the parts.
class RewardElement : public Component {
 public:
  /// An item that the catalogue lacks shows as the secret reward.
  void Init(const ZoneReward& zoneReward);
  void Init(const std::string& resourceId, int itemCount, std::string tooltipKey);

  void Show(float seconds) { FadeTo(1, seconds); }
  void Hide(float seconds) { FadeTo(0, seconds); }

  void Describe(Fields& fields) override;

 private:
  void FadeTo(float alpha, float seconds);
  void OnButtonClick();

  Ref<Image> icon;
  Ref<Text> count;
  Ref<Button> button;
  Ref<Image> background;
  Ref<Image> frame;
  std::string tooltipId;
};

}  // namespace velmora
