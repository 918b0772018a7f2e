#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/resources/BundleManifest.h"

namespace velmora {
class FileWriter;
}

/// The downloaded bundles on disk, by name and version. Any text will do as a name: none reaches beyond the
/// cache's folder. An engine without a cache folder keeps nothing.
namespace velmora::BundleCache {

/// Where that version lies or would lie; empty when nothing is kept.
std::filesystem::path FileOf(const std::string& bundleName, const Hash128& hash);

/// None while they are being cleared.
std::vector<Hash128> CachedVersions(const std::string& bundleName);
/// On a thread of its own, so that the caller never waits for the disk; what is still being written of that
/// bundle goes as well, once its write ends, and a new version is written once the old ones are gone.
void ClearAllCachedVersions(const std::string& bundleName);
/// Whether its versions are being cleared, and are to be taken as gone.
bool IsClearing(const std::string& bundleName);

/// What writes `file` on a thread of its own, so that a bundle in use from memory is kept without anyone
/// waiting for the disk. The file appears whole or not at all; a failure is logged and leaves nothing, so
/// the bundle is fetched again at the next start. The engine's end waits for every write handed over.
std::shared_ptr<FileWriter> WriterOf(const std::filesystem::path& file);
/// Waits until every bundle handed over has been written, or has failed to be, and every clearing is done.
void WaitForWrites();
/// Runs on the writing thread before each write, which waits for it; a test holds the disk up there.
void SetBeforeEachWrite(std::function<void()> hook);
/// Runs on the clearing thread before each bundle's versions are removed, which waits for it.
void SetBeforeEachClear(std::function<void()> hook);

}  // namespace velmora::BundleCache
