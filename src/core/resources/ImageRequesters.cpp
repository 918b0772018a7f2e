/*
 * Fills images when their components are created, either by sprite name from a list of atlases or
 * by resource id through the resource manager. Describe takes the settings from a template and
 * OnCreate reads them once, so a later change to them does not reach the image.
 */
#include "core/resources/ImageRequesters.h"

#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"

namespace velmora {

SpritePtr AtlasHolder::RequestImage(const std::string& name) const {
  // The order of the list matters: when two atlases have a sprite of the same name, the earlier
  // one wins.
  for (const auto& atlas : atlases) {
    if (SpritePtr sprite = atlas->GetSprite(name)) return sprite;
  }
  Console::Error("Can't find sprite: " + name);
  return nullptr;
}

void AtlasHolder::Describe(Fields& fields) {
  std::vector<std::string> names;
  fields.Optional("atlases", names);
  for (const std::string& name : names) {
    auto atlas = Resources::Find<SpriteAtlas>(name);
    if (!atlas) fields.Fail("there is no atlas " + name);
    atlases.push_back(std::move(atlas));
  }
}

void ImageRequester::Init(Ref<AtlasHolder> atlasHolder, std::string spriteName) {
  m_AtlasHolder = std::move(atlasHolder);
  m_SpriteName = std::move(spriteName);
}

void ImageRequester::Describe(Fields& fields) {
  fields.Optional("atlasHolder", m_AtlasHolder);
  fields.Optional("spriteName", m_SpriteName);
}

void ImageRequester::OnCreate() {
  const Ref<Image> image = GetNode().Get<Image>();
  // With an empty name the holder is not touched and the image keeps its sprite.
  if (!m_SpriteName.empty()) image->SetSprite(m_AtlasHolder->RequestImage(m_SpriteName));
}

void ResourceRequester::Describe(Fields& fields) {
  fields.Required("resourceID", resourceID);
  fields.Required("image", image);
}

void ResourceRequester::OnCreate() {
  const BaseResourceData* record = ResourceManager::Instance().GetBaseResource(resourceID);
  if (!record) return;
  // Leaving here avoids a load that would replace the image's present sprite with null. A built-in
  // record has no bundle and goes straight on.
  if (!record->Bundle.empty() && AssetBundleManager::Instance().GetLoadProgress(record->Bundle) <= 0) return;
  image->SetSprite(SpriteById(resourceID));
}

}  // namespace velmora
