/*
 * Registers the component types of the dialogue screens with the engine's registry: windows and
 * answers, buttons, speech bubbles, comics, super game popups, emotions and the visit popup.
 * Templates that use them depend on this having run.
 */
#include "dialog/DialogComponents.h"

#include "dialog/bubble/UIReplicaElement.h"
#include "dialog/bubble/UITextPrinter.h"
#include "dialog/comics/UIComicsElement.h"
#include "dialog/emotion/AnimationElement.h"
#include "dialog/emotion/EmotionsController.h"
#include "dialog/runner/Dialog.h"
#include "dialog/screen/DialogButtons.h"
#include "dialog/screen/UIDialogController.h"
#include "dialog/screen/UIDialogWindow.h"
#include "dialog/superdate/SuperGamePopups.h"
#include "dialog/visit/UIVisitGirlPopup.h"
#include "engine/templates/ComponentRegistry.h"

namespace velmora {

void RegisterDialogComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  // A new component of these screens has to join one of these lists, and its header the includes
  // above, before a template can use it.
  registry.Add<UIDialogController, UIDialogWindow, UIAnswerGroup, UIAnswerElement>();
  registry.Add<DSButton, DateButton, SuperdateButton>();
  registry.Add<UIReplicaElement, UITextPrinter, UIComicsElement, Dialog, DialogStage>();
  registry.Add<UISuperGamePopup, UISuperGamePopupNew, UISuperGameLevel, UISuperGameLevelNew>();
  registry.Add<AnimationElement, EmotionsController>();
  registry.Add<UIVisitGirlPopup>();
}

}  // namespace velmora
