#include "engine/resources/BundleCache.h"

#include <fmt/format.h>

#include <map>

#include "engine/Engine.h"
#include "engine/platform/Files.h"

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

/// The writers of the files being cached. Each ends with the engine, once its file is written.
struct Writes {
  ~Writes() {
    for (const auto& [file, writer] : writers) {
      writer->Wait();
      writer->HasFailed();
    }
  }

  /// Lets go of the writers that are done, and says why any of them failed.
  void Prune() {
    std::erase_if(writers, [](const auto& entry) {
      const auto& writer = entry.second;
      if (writer.use_count() > 1 || writer->IsBusy()) return false;
      writer->HasFailed();
      return true;
    });
  }

  std::map<fs::path, std::shared_ptr<FileWriter>> writers;
  std::function<void()> beforeEachWrite;
};

}  // namespace

std::shared_ptr<FileWriter> WriterOf(const fs::path& file) {
  Writes& writes = Service<Writes>();
  writes.Prune();
  std::shared_ptr<FileWriter>& writer = writes.writers[file];
  if (!writer) writer = std::make_shared<FileWriter>(file, writes.beforeEachWrite);
  return writer;
}

void WaitForWrites() {
  Writes& writes = Service<Writes>();
  for (const auto& [file, writer] : writes.writers) writer->Wait();
  writes.Prune();
}

void SetBeforeEachWrite(std::function<void()> hook) { Service<Writes>().beforeEachWrite = std::move(hook); }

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
  // What is being written goes too, without waiting for the disk.
  if (Writes* writes = FindService<Writes>()) {
    for (const auto& [file, writer] : writes->writers) {
      if (file.parent_path() == folder) writer->Discard();
    }
  }
  std::error_code error;
  if (!folder.empty()) fs::remove_all(folder, error);
  if (error) Console::Warning("Cannot clear " + folder.string() + ": " + error.message());
}

}  // namespace velmora::BundleCache
