#pragma once

#include "map/tutorial/TutorialDatabase.h"

namespace velmora {

class Button;
class FigureMask;
class Image;
class Text;
class UIGirl;
class UIReplicaElement;

/// What a stage shows: the guide, her lines or a plain text, and perhaps a button that ends the stage. Each
/// is optional. It lives from its stage's start to its end.
class UITutorialStepView : public Component {
 public:
  void Init(std::shared_ptr<const TutorialStage> shownStage);
  /// For a stage about one thing that only the screen knows: puts its picture in the icon and, when given,
  /// its name into the text, whose {0} it fills.
  void ShowSubject(std::string_view iconId, const std::string& name = {});

  void Describe(Fields& fields) override;

 private:
  void ShowGuide();
  /// Goes on to the next line, or past the last one. The first call starts the speech.
  void OnCompletePrinting();
  void SpeakLine();
  /// Ends a stage that waits for nothing else.
  void Advance();
  void OnStageEnded(const TutorialStage& ended);

  Ref<FigureMask> mask;
  Ref<UIReplicaElement> replica;
  Ref<Node> girlTransform;
  Ref<Text> text;
  Ref<Image> icon;
  Ref<Button> button;

  std::shared_ptr<const TutorialStage> stage;
  /// The index of the next line.
  std::size_t currentTutorialText = 0;
  Ref<UIGirl> guide;
};

}  // namespace velmora
