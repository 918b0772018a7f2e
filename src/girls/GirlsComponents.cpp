/*
 * Enters the component types of the girls' screens in the engine's registry, through which
 * templates reach them.
 */
#include "girls/GirlsComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "girls/bubble/UIGirlImageBubble.h"
#include "girls/figure/UIGiftsController.h"
#include "girls/figure/UIGirl.h"
#include "girls/menu/UIAffectionElement.h"
#include "girls/menu/UIGiftElement.h"
#include "girls/menu/UIGirlFact.h"
#include "girls/menu/UIGirlMenuController.h"
#include "girls/menu/UIGirlMenuWindow.h"
#include "girls/menu/UIGirlUpgrade.h"
#include "girls/newgirl/UINewGirlPopup.h"
#include "girls/outfits/UIOutfitController.h"
#include "girls/outfits/UIOutfitElement.h"
#include "girls/outfits/UIOutfitWindow.h"
#include "girls/phone/PhotosHandle.h"
#include "girls/phone/UIPhoneController.h"
#include "girls/phone/UIPhoneWindow.h"
#include "girls/photos/UIBuyGalleryPopup.h"
#include "girls/photos/UINewPhotoPopup.h"
#include "girls/photos/UIPhotoContent.h"
#include "girls/photos/UIPhotoPopup.h"
#include "girls/profile/UIInventoryGroup.h"
#include "girls/profile/UIPersonalController.h"
#include "girls/profile/UIPersonalWindow.h"
#include "girls/profile/UISkillsScreen.h"
#include "girls/profile/UIUserSkillElement.h"

namespace velmora {

void RegisterGirlsComponents() {
  // The registry is fetched as a service, so it has to be in place before this call.
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<UIGirl, UIGiftsController, UIGirlImageBubble>();
  // Small parts such as `UIBuyGalleryElement` are listed next to the popups and windows, because
  // each type is registered by itself; registering a window does not name its elements.
  registry.Add<UIBuyGalleryPopup, UIBuyGalleryElement, UINewPhotoPopup, UIPhotoPopup, UIPhotoContent>();
  registry
      .Add<UIPhoneController, UIPhoneWindow, PhotosHandle, UIPhotoElement, UIMessageElement, UIGirlElement>();
  // Some types here, such as `UIAffectionRewardElement`, have no include named after them, so
  // removing an include that seems unrelated can break this list.
  registry.Add<UIGirlMenuController, UIGirlMenuWindow, UIGirlFact, UIGirlUpgrade, UIGiftElement,
               UIGifModifierElement, UIAffectionElement, UIAffectionRewardElement>();
  registry.Add<UIOutfitController, UIOutfitWindow, UIOutfitElement, UINewGirlPopup>();
  // `UISkillsController` and `UISkillsWindow` have no headers of their own name above;
  // `UISkillsScreen.h` is the include that matches them.
  registry.Add<UIPersonalController, UIPersonalWindow, UIUserSkillElement, UIInventoryGroup,
               UIInventoryElement, UISkillsController, UISkillsWindow>();
}

}  // namespace velmora
