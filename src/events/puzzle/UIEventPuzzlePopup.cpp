/*
 * Hooks the close button up as the popup's cancel and starts its earn options with the popup's
 * weight and the event-start gallery site.
 */
#include "events/puzzle/UIEventPuzzlePopup.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "events/puzzle/EarnOptions.h"

namespace velmora {

void UIEventPuzzlePopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("earnOptions", earnOptions);
}

void UIEventPuzzlePopup::OnInit() {
  CancelOn(closeButton);
  earnOptions->Init(Weight, GallerySite::PuzzleEventStart);
}

}  // namespace velmora
