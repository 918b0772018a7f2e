#include "girls/GirlsComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "girls/bubble/UIGirlImageBubble.h"
#include "girls/figure/UIGiftsController.h"
#include "girls/figure/UIGirl.h"
#include "girls/phone/PhotosHandle.h"
#include "girls/phone/UIPhoneController.h"
#include "girls/phone/UIPhoneWindow.h"
#include "girls/photos/UIBuyGalleryPopup.h"
#include "girls/photos/UINewPhotoPopup.h"
#include "girls/photos/UIPhotoContent.h"
#include "girls/photos/UIPhotoPopup.h"

namespace velmora {

void RegisterGirlsComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<UIGirl, UIGiftsController, UIGirlImageBubble>();
  registry.Add<UIBuyGalleryPopup, UIBuyGalleryElement, UINewPhotoPopup, UIPhotoPopup, UIPhotoContent>();
  registry
      .Add<UIPhoneController, UIPhoneWindow, PhotosHandle, UIPhotoElement, UIMessageElement, UIGirlElement>();
}

}  // namespace velmora
