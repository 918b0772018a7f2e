// Components that fill an image when they are created.
#pragma once

#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Component.h"

namespace velmora {

class Image;

/// A list of atlases that is searched by sprite name. A template names them by path or name.
class AtlasHolder : public Component {
 public:
  /// From the first atlas that has it. Null, with a console error, when none does.
  SpritePtr RequestImage(const std::string& name) const;

  void Describe(Fields& fields) override;

  std::vector<std::shared_ptr<const SpriteAtlas>> atlases;
};

/// Fills the image on its node from an `AtlasHolder`.
class ImageRequester : public Component {
 public:
  void Init(Ref<AtlasHolder> atlasHolder, std::string spriteName);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  Ref<AtlasHolder> m_AtlasHolder;
  std::string m_SpriteName;
};

/// Fills an image from a resource id. While the sprite's bundle is not held, the image keeps what it has.
class ResourceRequester : public Component {
 public:
  void Describe(Fields& fields) override;

  std::string resourceID;
  Ref<Image> image;

 private:
  void OnCreate() override;
};

}  // namespace velmora
