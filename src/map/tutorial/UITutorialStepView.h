#pragma once

#include "map/tutorial/TutorialDatabase.h"

namespace velmora {

class Button;
class FigureMask;
class Text;
class UIGirl;

/// What a stage shows: the guide, her lines or a plain text, and perhaps a button that ends the stage. Each
/// is optional. It lives from its stage's start to its end.
class UITutorialStepView : public Component {
 public:
  void Init(std::shared_ptr<const TutorialStage> shownStage);

  void Describe(Fields& fields) override;

 private:
  void ShowGuide();
  /// Ends a stage that waits for nothing else.
  void Advance();
  void OnStageEnded(const TutorialStage& ended);

  Ref<FigureMask> mask;
  Ref<Node> girlTransform;
  Ref<Text> text;
  Ref<Button> button;

  std::shared_ptr<const TutorialStage> stage;
  Ref<UIGirl> guide;
};

}  // namespace velmora
