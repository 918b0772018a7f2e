#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "map/tutorial/TutorialTypes.h"

namespace velmora {

class Button;
struct TutorialStage;

/// Marks its node as the target of a tutorial stage. During that stage the node lies above the stage's shade
/// with its highlight on, perhaps with the hand on it, and a tap on its trigger button ends the stage.
///
/// One that names a stage in its template binds itself; a screen binds any other by `Init`.
class UITutorialElement : public Component {
 public:
  /// `None` keeps the template's stage. Only the first call counts, unless `reinit` is set.
  void Init(TutorialStageType type, bool reinit = false);
  /// A disabled one never lights up.
  void Enabled(bool enabled) { SetEnabled(enabled); }

  void Describe(Fields& fields) override;

 private:
  /// Above the stage's shade and below the guide.
  static constexpr int LIT_ORDER = 500;

  void OnCreate() override;
  void Unsubscribe();
  void OnStageStarted(const TutorialStage& stage);
  void OnStageEnded(const TutorialStage& stage);
  void OnTrigger();
  void RemoveHand();

  Ref<Node> highlight;
  TutorialStageType tutorialStageType = TutorialStageType::None;
  int canvasSortingOrder = LIT_ORDER;
  /// When above 0, what a node with an order of its own is left at after the stage.
  int canvasNextSortingOrder = -1;
  Ref<Button> triggerButton;
  Vec2 handOffset;

  std::optional<int> oldSortingOrder;
  Ref<Node> hand;
  Ref<Component> scrollStop;
  bool isInited = false;
  bool isLit = false;
};

}  // namespace velmora
