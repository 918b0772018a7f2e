/*
 * Fills one slot of the viewer with a picture and shows the node that suits its type. Stills only
 * change a sprite, while animated photos and comics are built from a template under their own
 * parent. The stored photo then decides what is visible, whether the slot can be paged to, and
 * which node zooms in.
 */
#include "girls/photos/UIPhotoContent.h"

#include "core/data/Session.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "girls/photos/Gallery.h"

namespace velmora {
namespace {

constexpr float ZOOM_START_SCALE = 0.25f;
constexpr float ZOOM_TIME = 0.3f;

}  // namespace

void UIPhotoContent::Describe(Fields& fields) {
  fields.Required("still", photoObject);
  fields.Required("image", image);
  fields.Required("animation", animationPhotoWrapper.mainObject);
  fields.Required("animationParent", animationPhotoWrapper.parentTransform);
  fields.Required("comics", comicsWrapper.mainObject);
  fields.Required("comicsParent", comicsWrapper.parentTransform);
  fields.Required("blur", blur);
}

void UIPhotoContent::SetData(std::shared_ptr<PhotoStaticData> photo) {
  // After a page turn two of the three slots are given the photo they already hold. Returning here
  // keeps their animation or comics from being built again.
  if (photo && Data && photo->Id == Data->Id) return;
  Data = std::move(photo);
  if (Data) Fill(*Data);

  // False for every type when the slot is empty, so all three kinds of picture are hidden.
  const auto is = [this](PhotoType type) { return Data && Data->Type == type; };
  photoObject->SetActive(is(PhotoType::Photo) || is(PhotoType::Crosspromo));
  animationPhotoWrapper.mainObject->SetActive(is(PhotoType::AnimatedPhoto));
  comicsWrapper.mainObject->SetActive(is(PhotoType::Comics));
  blur->SetActive(Data && IsPhotoVeiled(StaticData::Data(), Data->Id));
}

void UIPhotoContent::Fill(const PhotoStaticData& photo) {
  if (photo.Type == PhotoType::AnimatedPhoto) {
    animationPhotoWrapper.Fill(photo.GetAnimation());
  } else if (photo.Type == PhotoType::Comics) {
    const Ref<Node> made = comicsWrapper.Fill(photo.GetComics());
    if (UIComicsElement* comics = made ? made->Get<UIComicsElement>() : nullptr) comics->SetForPhoto();
  } else {
    image->SetSprite(photo.Photo());
  }
}

Ref<Node> UIPhotoContent::Wrapper::Fill(const TemplatePtr& source) {
  // This has to come before the children are destroyed, or a missing template would clear the old
  // picture.
  if (!source) return {};
  parentTransform->DestroyChildren();
  return Instantiate(source, *parentTransform);
}

bool UIPhotoContent::IsAvailable(int index, int notShowedPhotoCount, bool isLockedExist) const {
  // With a capacity of 10 and a count of -1 the limit is 11: pages 0 to 10 are open and page 11 is
  // the first locked one. An empty slot is never available, which stops paging at the ends of the
  // list.
  return Data && !(isLockedExist && index >= MainData().PhotoMaxCount() - notShowedPhotoCount);
}

void UIPhotoContent::SetPosition(float x) { GetNode().SetLocalPosition({x, GetNode().LocalPosition().y}); }

void UIPhotoContent::Show() {
  if (!Data) return;
  Node& shown = Data->Type == PhotoType::AnimatedPhoto ? *animationPhotoWrapper.mainObject
                : Data->Type == PhotoType::Comics      ? *comicsWrapper.mainObject
                                                       : *photoObject;
  // Grows from a quarter of full size; `OutBack` carries it slightly past 1 before it settles.
  shown.SetScale(ZOOM_START_SCALE);
  tween::Scale(shown, 1, ZOOM_TIME).SetEase(Ease::OutBack);
}

}  // namespace velmora
