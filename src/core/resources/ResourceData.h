#pragma once

#include <memory>
#include <string>

#include "engine/base/Callback.h"
#include "engine/resources/Asset.h"

namespace velmora {

enum class ResourceType {
  Gameobject = 0,  ///< A template.
  Sprite = 1,
  Text = 2,
  Sound = 3,
  Material = 4,
  ResourceDatabase = 5,
  EmotionDatabase = 6,
  SpriteAtlas = 7,
};

enum class SoundType { SFX = 0, Music = 1, Ambient = 2, Replica = 3 };
/// Only `Loop` changes how a sound is played.
enum class SoundPlaymode { Single = 0, Loop = 1, Stretch = 2 };

/// Receives an asset, or null.
template <class T>
using AssetCallback = Callback<std::shared_ptr<const T>>;

/// Lets a callback for one kind of asset take any, as null when it is of another kind.
template <class T>
AssetCallback<Asset> ForAnyAsset(AssetCallback<T> callback) {
  return AssetCallback<Asset>::Unowned([callback = std::move(callback)](std::shared_ptr<const Asset> asset) {
    callback(std::dynamic_pointer_cast<const T>(asset));
  });
}

/// Says where the asset of one resource id lives.
struct BaseResourceData {
  virtual ~BaseResourceData() = default;

  /// Loads the asset now. Null, with a warning, when it is missing; null too when it is not a T.
  template <class T>
  std::shared_ptr<const T> GetResource() const {
    return std::dynamic_pointer_cast<const T>(LoadAsset());
  }
  /// Hands a built-in asset over at once, and one in a bundle as `AssetBundleManager::GetAssetAsync` does.
  template <class T>
  void GetResourceAsync(AssetCallback<T> onAssetLoaded) const {
    LoadAssetAsync(ForAnyAsset(std::move(onAssetLoaded)));
  }

  std::shared_ptr<const Asset> LoadAsset() const;
  void LoadAssetAsync(AssetCallback<Asset> onAssetLoaded) const;

  std::string Id;
  /// Folders are separated by backslashes. The last part is the asset's name in its bundle or atlas.
  std::string Path;
  std::string Bundle;     ///< Empty for a built-in asset.
  std::string AtlasName;  ///< Empty for a sprite that is an asset of its own.
  ResourceType Type = ResourceType::Gameobject;
};

struct SoundPosition {
  float x = 0;
  float y = 0;
  float z = 0;
};

struct SoundResourceData : BaseResourceData {
  /// All of it but the atlas name.
  SoundResourceData Copy() const;

  float Volume = 1;
  float Duration = 0;  ///< Seconds; 0 or less means the clip's own length.
  velmora::SoundType SoundType = SoundType::SFX;
  SoundPlaymode PlayMode = SoundPlaymode::Single;
  float Offset = 0;  ///< Seconds before it starts.
  float FadeTime = 0;
  SoundPosition Position;
};

struct VisualEffectResourceData : BaseResourceData {
  /// All of it but the atlas name.
  VisualEffectResourceData Copy() const;

  float Duration = 0;  ///< How many seconds a spawned effect lives.
};

}  // namespace velmora
