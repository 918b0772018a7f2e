// How a gem takes part in the tutorial.
#include "core/data/Session.h"
#include "engine/ui/Image.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/GemElement.h"
#include "match3/board/GemTutorials.h"

namespace velmora {

bool GemElement::IsInputOpen() const {
  return stayTutorialHighlight || (CurrentMatch().Interactable() && !Tutorials().IsTutorialActive);
}

void GemElement::FollowTutorial() {
  TutorialManager& tutorials = Tutorials();
  // The notes of the board come after the rest of the tutorial too, and a gem that one of them is about
  // stands out of its shade.
  const std::optional<TutorialType> note = AppearTutorialOf(Type());
  if (tutorials.IsTutorialFullComplete() && (!note || tutorials.IsTutorialComplete(*note))) return;
  tutorials.OnTutorialStarted.Replace(this, &GemElement::OnTutorialStarted);
  tutorials.OnTutorialFullComplete.Replace(this, [this] {
    // Every step completes the whole again, the step that starts this gem's own note too.
    if (AppearTutorialOf(Type())) return;
    Tutorials().OnTutorialStarted.Remove(this);
    Tutorials().OnTutorialFullComplete.Remove(this);
  });
}

void GemElement::OnTutorialStarted(const Tutorial& tutorial) {
  if (!IsFree && AppearTutorialOf(Type()) == tutorial.Type)
    Highlight(tutorial.Type, TUTORIAL_HIGHLIGHT_ORDER, false);
}

void GemElement::OnTutorialEnded(const Tutorial& tutorial) {
  const bool isOwn = tutorial.Type == tutorialToHighlight;
  const bool isFirstChain = tutorial.Type == TutorialType::Match3StartMatch;
  if (isFirstChain && !isOwn) return;
  Tutorials().OnTutorialEnded.Remove(this);
  if (!isFirstChain || !stayTutorialHighlight) Highlight(false);
}

void GemElement::Highlight(bool isOn) {
  highlight->SetActive(isOn);
  if (isOn) return;
  stayTutorialHighlight = false;
  SetSortingOrder(normalSortingOrder);
}

void GemElement::Highlight(TutorialType type, int sortingOrder, bool stayHighlight) {
  tutorialToHighlight = type;
  stayTutorialHighlight = stayHighlight;
  Tutorials().OnTutorialEnded.Replace(this, &GemElement::OnTutorialEnded);
  SetSortingOrder(sortingOrder + 1);
  Highlight(true);
}

void GemElement::SetSortingOrder(int order) {
  GetNode().sortingOrder = order;
  highlight->sortingOrder = order - 1;
  // They come from other textures than the gems, and are drawn in one go when they lie above them all.
  berry->GetNode().sortingOrder = feather->GetNode().sortingOrder = order + 1;
}

}  // namespace velmora
