/*
 * Finds the outfit window on the given node and fills it with the selected girl.
 */
#include "girls/outfits/UIOutfitController.h"

#include "core/data/Session.h"
#include "girls/outfits/UIOutfitWindow.h"

namespace velmora {

void UIOutfitController::InitWindow(Node& windowNode) {
  m_Window = windowNode.Get<UIOutfitWindow>();
  m_Window->Init(MainData().SelectedGirl());
}

}  // namespace velmora
