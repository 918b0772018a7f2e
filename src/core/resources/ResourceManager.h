#pragma once

#include <unordered_map>

#include "core/resources/ResourceData.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Singleton.h"

namespace velmora {

struct EmotionsDatabase;
struct ResourceDatabase;
class Template;

/// Turns resource ids into assets, through an index of the built-in and the downloaded resource database. It
/// keeps no assets itself. A miss is logged and gives null; before `Init` everything misses.
class ResourceManager : public Singleton<ResourceManager> {
 public:
  /// Builds the index, once a run. The bundle with the downloaded database should be held by then.
  void Init();

  /// The record of that id if it is a T. It lives for the rest of the run.
  template <class T = BaseResourceData>
  const T* GetBaseResource(const std::string& resourceId, bool ignoreNotFound = false) const {
    return dynamic_cast<const T*>(FindRecord(resourceId, ignoreNotFound));
  }

  /// T is `Sprite`, `TemplateAsset`, `TextAsset`, `AudioClip` or a database.
  template <class T>
  std::shared_ptr<const T> GetResource(const std::string& resourceId,
                                       bool ignoreNotFoundResource = false) const {
    const BaseResourceData* record = FindRecord(resourceId, true);
    std::shared_ptr<const T> asset = record ? record->GetResource<T>() : nullptr;
    if (!asset && !ignoreNotFoundResource) ReportMissingAsset(resourceId);
    return asset;
  }

  /// Delivers the asset at once or when its bundle has come. It never calls back for an unknown id, nor while
  /// the bundle is already on its way.
  template <class T>
  void GetResourceAsync(const std::string& resourceId, AssetCallback<T> onLoaded) const {
    LoadAsync(resourceId, ForAnyAsset(std::move(onLoaded)));
  }

  std::shared_ptr<const EmotionsDatabase> GetEmotionDatabase() const { return emotionDatabase; }

 private:
  /// Seconds of real time between two releases of unused assets.
  static constexpr float UPDATE_INTERVAL = 10;

  void OnFrame() override;
  void LoadResources();
  void UpdateResources();
  const BaseResourceData* FindRecord(const std::string& resourceId, bool ignoreNotFound) const;
  void LoadAsync(const std::string& resourceId, AssetCallback<Asset> onLoaded) const;
  static void ReportMissingAsset(const std::string& resourceId);

  std::shared_ptr<const ResourceDatabase> resourceDatabase;
  std::shared_ptr<const ResourceDatabase> downloadedResourceDatabase;
  std::shared_ptr<const EmotionsDatabase> emotionDatabase;
  bool isInited = false;
  /// Points into the two databases.
  std::unordered_map<std::string, const BaseResourceData*> m_Resources;
  double lastUpdateTime = 0;
};

/// Short for `ResourceManager::Instance().GetResource<Sprite>(...)`.
SpritePtr SpriteById(const std::string& resourceId, bool ignoreNotFound = false);
/// The same for a template, ready to be instantiated.
std::shared_ptr<const Template> TemplateById(const std::string& resourceId, bool ignoreNotFound = false);

}  // namespace velmora
