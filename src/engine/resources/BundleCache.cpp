#include "engine/resources/BundleCache.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace velmora::BundleCache {
namespace {

namespace fs = std::filesystem;

/// One folder name for each bundle name, whatever dots and slashes that has.
std::string Escaped(const std::string& name) {
  std::string escaped;
  for (const unsigned char c : name) {
    const bool isPlain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    escaped += isPlain ? std::string(1, c) : fmt::format("%{:02x}", c);
  }
  return escaped.empty() ? "%" : escaped;
}

fs::path FolderOf(const std::string& bundleName) {
  const fs::path& cache = Engine::Current().options.cacheFolder;
  return cache.empty() ? fs::path() : cache / "bundles" / Escaped(bundleName);
}

}  // namespace

fs::path FileOf(const std::string& bundleName, const Hash128& hash) {
  const fs::path folder = FolderOf(bundleName);
  return folder.empty() ? folder : folder / hash.ToText();
}

std::vector<Hash128> CachedVersions(const std::string& bundleName) {
  std::vector<Hash128> versions;
  std::error_code noFolder;
  for (const fs::directory_entry& file : fs::directory_iterator(FolderOf(bundleName), noFolder)) {
    if (const auto hash = Hash128::Parse(file.path().filename().string())) versions.push_back(*hash);
  }
  return versions;
}

void ClearAllCachedVersions(const std::string& bundleName) {
  const fs::path folder = FolderOf(bundleName);
  std::error_code error;
  if (!folder.empty()) fs::remove_all(folder, error);
  if (error) Console::Warning("Cannot clear " + folder.string() + ": " + error.message());
}

}  // namespace velmora::BundleCache
