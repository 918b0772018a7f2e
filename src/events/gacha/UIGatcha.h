#pragma once

#include <vector>

#include "core/data/ZoneRecords.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;
class Image;
class ProfitTimer;

/// The gacha as a building for a map: it flashes, shows a countdown that gives way to a ready button, and can
/// call for attention with a jumping sign. It does nothing until its owner initialises it.
class UIGatcha : public Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Gacha/Building";

  /// Shows the countdown, which the owner starts through `gatchaTimer`. `onTap` may be empty.
  void Init(Callback<> onTap);
  void Refresh();
  void ShowWarning();
  void HideWarning();
  /// A condition on a girl or an item that does not exist counts as met.
  bool AreOpenConditionsMet() const;

  void Describe(Fields& fields) override;

  Ref<ProfitTimer> gatchaTimer;
  std::vector<ZoneOpenCondition> openConditions;

 private:
  void ShowReady(bool isReady);
  void StartFlashing();
  Routine Jump();

  Ref<Button> button;
  Ref<Image> flashImage;
  Ref<Node> lockTransform;
  Ref<Button> timerCompleteButton;
  Ref<Node> warning;

  Callback<> callback;
  Tween highlightFlashing;
  /// The repeating call that starts the jumps, and the move of the present one.
  Tween jumpAnimation;
  Tween animationTweener;
};

}  // namespace velmora
