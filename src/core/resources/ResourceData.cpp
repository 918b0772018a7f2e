/*
 * Loads the asset that a resource record points at, from the built-in resources when Bundle is
 * empty and through the asset bundle manager otherwise. LoadByType chooses the asset class by the
 * record's Type, and both ways in end there: LoadAsset at once, LoadAssetAsync perhaps after a
 * wait for the bundle. The typed templates in the header then cast the result.
 */
#include "core/resources/ResourceData.h"

#include "core/log/MainLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/EmotionsDatabase.h"
#include "core/resources/ResourceDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/EnumName.h"
#include "engine/base/ReplaceAll.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"

namespace velmora {
namespace {

std::string AssetName(const BaseResourceData& record) {
  // For "Girls\Icons\Rose" this is "Rose". Without a backslash rfind gives npos, and npos + 1
  // wraps to 0, so the whole path is the name.
  return record.Path.substr(record.Path.rfind('\\') + 1);
}

template <class T>
std::shared_ptr<const T> Load(const BaseResourceData& record) {
  if (record.Bundle.empty()) return Resources::Load<T>(record.Path);
  return AssetBundleManager::Instance().GetAsset<T>(record.Bundle, AssetName(record));
}

/// A built-in atlas lies in its sprite's folder.
std::string AtlasPath(const BaseResourceData& record) {
  // The path "Girls\Icons\Rose" with the atlas "Faces" becomes "Girls\Icons\Faces".
  return ReplaceAll(record.Path, AssetName(record), record.AtlasName);
}

SpritePtr LoadSprite(const BaseResourceData& record) {
  if (record.AtlasName.empty()) return Load<Sprite>(record);
  const auto atlas = record.Bundle.empty() ? Resources::Load<SpriteAtlas>(AtlasPath(record))
                                           : AssetBundleManager::Instance().GetAsset<SpriteAtlas>(
                                                 record.Bundle, record.AtlasName);
  return atlas ? atlas->GetSprite(AssetName(record)) : nullptr;
}

std::shared_ptr<const Asset> LoadByType(const BaseResourceData& record) {
  switch (record.Type) {
    case ResourceType::Gameobject: return Load<TemplateAsset>(record);
    case ResourceType::Sprite: return LoadSprite(record);
    case ResourceType::Text: return Load<TextAsset>(record);
    case ResourceType::Sound: return Load<AudioClip>(record);
    // A database arrives as text and is parsed again on each load, so a caller that needs it often
    // should keep the result.
    case ResourceType::ResourceDatabase: return ReadDatabase<ResourceDatabase>(Load<TextAsset>(record));
    case ResourceType::EmotionDatabase: return ReadDatabase<EmotionsDatabase>(Load<TextAsset>(record));
    // Materials are settings of the painter, so no package holds one; an atlas is reached through its
    // sprites.
    case ResourceType::Material:
    case ResourceType::SpriteAtlas: break;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const Asset> BaseResourceData::LoadAsset() const {
  auto asset = LoadByType(*this);
  if (!asset) {
    MainLogger::Log(LogErrorType::Warning,
                    Format("Can't found resource with type {0}, name {1}, bundle {2}, atlas {3}",
                           EnumName(Type), Id, Bundle, AtlasName));
  }
  return asset;
}

void BaseResourceData::LoadAssetAsync(AssetCallback<Asset> onAssetLoaded) const {
  // These types return without calling back, so a caller must not wait for an answer.
  if (Type == ResourceType::EmotionDatabase || Type == ResourceType::SpriteAtlas) return;
  // The record and the callback are captured by value because the bundle may come after this call
  // has returned. LoadByType is used directly, so a missing asset is delivered as null without the
  // warning that LoadAsset logs.
  const auto deliver = [record = *this, onAssetLoaded] { onAssetLoaded(LoadByType(record)); };
  if (Bundle.empty()) return deliver();
  AssetBundleManager::Instance().WhenBundleIsLoaded(Bundle, Callback<>::Unowned(deliver));
}

SoundResourceData SoundResourceData::Copy() const {
  SoundResourceData copy = *this;
  copy.AtlasName.clear();
  return copy;
}

VisualEffectResourceData VisualEffectResourceData::Copy() const {
  VisualEffectResourceData copy = *this;
  copy.AtlasName.clear();
  return copy;
}

}  // namespace velmora
