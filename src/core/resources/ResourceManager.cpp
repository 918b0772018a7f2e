/*
 * Keeps the index from resource id to record and uses it to load assets. Init fills the index from
 * the built-in database, finds the downloaded database through it, then lays the downloaded
 * records over the built-in ones. The index holds bare pointers into both databases, so the
 * members that own them must stay set as long as it is used. Each frame also checks whether unused
 * assets are due for release.
 */
#include "core/resources/ResourceManager.h"

#include "core/log/MainLogger.h"
#include "core/resources/EmotionsDatabase.h"
#include "core/resources/ResourceDatabase.h"
#include "engine/base/Time.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

namespace velmora {
namespace {

// A size hint that spares the map repeated rehashing while it fills; more records than this still
// fit.
constexpr size_t EXPECTED_RECORDS = 2000;

}  // namespace

void ResourceManager::Init() {
  if (isInited) return;
  resourceDatabase = ReadDatabase<ResourceDatabase>(Resources::Load<TextAsset>("ResourceDatabase"));
  // Must come before the lookups below, which search the index that it fills.
  LoadResources();
  if (const auto* record = GetBaseResource("main_resource_database")) {
    downloadedResourceDatabase = record->GetResource<ResourceDatabase>();
  }
  // This lookup runs before the downloaded records are merged, so the built-in record decides
  // where the emotions come from.
  if (const auto* record = GetBaseResource("emotion_database")) {
    emotionDatabase = record->GetResource<EmotionsDatabase>();
  }
  UpdateResources();
  isInited = true;
}

void ResourceManager::LoadResources() {
  m_Resources.clear();
  if (!resourceDatabase) return;
  m_Resources.reserve(EXPECTED_RECORDS);
  for (const BaseResourceData* record : resourceDatabase->Records()) {
    // emplace leaves an existing entry alone, so of two built-in records with the same id the
    // first one stays and the second is logged.
    if (m_Resources.emplace(record->Id, record).second) continue;
    MainLogger::Log(LogErrorType::CriticalError,
                    "The built-in resource database repeats the id " + record->Id);
  }
}

void ResourceManager::UpdateResources() {
  if (!downloadedResourceDatabase) return;
  // Plain assignment replaces a built-in record of the same id on purpose and adds an id that is
  // new.
  for (const BaseResourceData* record : downloadedResourceDatabase->Records())
    m_Resources[record->Id] = record;
}

const BaseResourceData* ResourceManager::FindRecord(const std::string& resourceId,
                                                    bool ignoreNotFound) const {
  if (const auto found = m_Resources.find(resourceId); found != m_Resources.end()) return found->second;
  if (!ignoreNotFound)
    MainLogger::Log(LogErrorType::NotCriticalError, "Can't found resource with ID " + resourceId);
  return nullptr;
}

void ResourceManager::LoadAsync(const std::string& resourceId, AssetCallback<Asset> onLoaded) const {
  // The lookup is told to be silent because a miss is logged below; otherwise it would be logged
  // twice.
  if (const BaseResourceData* record = FindRecord(resourceId, true)) {
    record->LoadAssetAsync(std::move(onLoaded));
  } else {
    MainLogger::Log(LogErrorType::NotCriticalError, "There is nor resource with id " + resourceId);
  }
}

void ResourceManager::ReportMissingAsset(const std::string& resourceId) {
  MainLogger::Log(LogErrorType::NotCriticalError,
                  "Resource with id " + resourceId + " doesn't found or has incorrect data");
}

void ResourceManager::OnFrame() {
  // With the last release at 100 seconds, a frame at 110 still returns and the first frame after
  // 110 releases.
  if (Time().realNow - lastUpdateTime <= UPDATE_INTERVAL) return;
  lastUpdateTime = Time().realNow;
  Resources::ReleaseUnused();
}

SpritePtr SpriteById(const std::string& resourceId, bool ignoreNotFound) {
  return ResourceManager::Instance().GetResource<Sprite>(resourceId, ignoreNotFound);
}

TemplatePtr TemplateById(const std::string& resourceId, bool ignoreNotFound) {
  const auto file = ResourceManager::Instance().GetResource<TemplateAsset>(resourceId, ignoreNotFound);
  // The template is built from its file on each call; a missing file gives null without trying.
  return file ? LoadTemplate(*file) : nullptr;
}

}  // namespace velmora
