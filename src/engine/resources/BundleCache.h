#pragma once

#include <filesystem>
#include <vector>

#include "engine/resources/BundleManifest.h"

/// The downloaded bundles on disk, by name and version. Any text will do as a name: none reaches beyond the
/// cache's folder. An engine without a cache folder keeps nothing.
namespace velmora::BundleCache {

/// Where that version lies or would lie; empty when nothing is kept.
std::filesystem::path FileOf(const std::string& bundleName, const Hash128& hash);

std::vector<Hash128> CachedVersions(const std::string& bundleName);
void ClearAllCachedVersions(const std::string& bundleName);

}  // namespace velmora::BundleCache
