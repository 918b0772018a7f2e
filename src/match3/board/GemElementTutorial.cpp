// How a gem takes part in the tutorial.
#include "core/data/Session.h"
#include "engine/ui/Image.h"
#include "match3/board/GemElement.h"

namespace velmora {

bool GemElement::IsInputOpen() const { return stayTutorialHighlight || CurrentMatch().Interactable(); }

void GemElement::FollowTutorial() {}

void GemElement::Highlight(bool isOn) {
  highlight->SetActive(isOn);
  if (isOn) return;
  stayTutorialHighlight = false;
  SetSortingOrder(normalSortingOrder);
}

void GemElement::Highlight(TutorialType type, int sortingOrder, bool stayHighlight) {
  tutorialToHighlight = type;
  stayTutorialHighlight = stayHighlight;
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
