#include "engine/resources/BundleCache.h"

#include <fmt/format.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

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

/// Removes folders of the cache on a thread of its own, in the order in which they are handed over: removing
/// many files may take the disk long while other programs write, and nobody waits for that. What is handed
/// over is removed before it ends.
class Clearing {
 public:
  void Add(const fs::path& folder, std::function<void()> beforeEach) {
    const std::scoped_lock lock(mutex);
    folders.emplace_back(folder, std::move(beforeEach));
    if (!thread.joinable()) thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    changed.notify_all();
  }

  bool IsClearing(const fs::path& folder) {
    const std::scoped_lock lock(mutex);
    return std::ranges::find(folders, folder, &Folder::first) != folders.end();
  }

  /// Waits until the folder is removed, where it is to be.
  void WaitFor(const fs::path& folder) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return std::ranges::find(folders, folder, &Folder::first) == folders.end(); });
  }

  void WaitForAll() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return folders.empty(); });
  }

  /// Why removals failed since the last call, to be told on the caller's thread.
  std::vector<std::string> TakeProblems() {
    const std::scoped_lock lock(mutex);
    return std::exchange(problems, {});
  }

 private:
  /// With what runs before it is removed.
  using Folder = std::pair<fs::path, std::function<void()>>;

  void Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (changed.wait(lock, stop, [&] { return !folders.empty(); })) {
      const Folder folder = folders.front();
      lock.unlock();
      if (folder.second) folder.second();
      std::error_code error;
      fs::remove_all(folder.first, error);
      lock.lock();
      if (error) problems.push_back("Cannot clear " + folder.first.string() + ": " + error.message());
      folders.pop_front();
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable_any changed;
  std::deque<Folder> folders;
  std::vector<std::string> problems;
  /// Last, so that it ends before what it uses.
  std::jthread thread;
};

/// The writers of the files being cached, and the folders being cleared. Each ends with the engine, once its
/// file is written or its folder removed.
struct Writes {
  ~Writes() {
    for (const auto& [file, writer] : writers) {
      writer->Wait();
      writer->HasFailed();
    }
    clearing.WaitForAll();
    Tell(clearing.TakeProblems());
  }

  /// Lets go of the writers that are done, and says why any of them failed, or any removal.
  void Prune() {
    std::erase_if(writers, [](const auto& entry) {
      const auto& writer = entry.second;
      if (writer.use_count() > 1 || writer->IsBusy()) return false;
      writer->HasFailed();
      return true;
    });
    Tell(clearing.TakeProblems());
  }

  static void Tell(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) Console::Warning(problem);
  }

  /// Before the writers, which wait for it.
  Clearing clearing;
  std::map<fs::path, std::shared_ptr<FileWriter>> writers;
  std::function<void()> beforeEachWrite;
  std::function<void()> beforeEachClear;
};

}  // namespace

std::shared_ptr<FileWriter> WriterOf(const fs::path& file) {
  Writes& writes = Service<Writes>();
  writes.Prune();
  std::shared_ptr<FileWriter>& writer = writes.writers[file];
  if (!writer) {
    // A new version waits for the old ones to be cleared, so that it is not removed with them.
    writer = std::make_shared<FileWriter>(
        file, [&clearing = writes.clearing, folder = file.parent_path(), hook = writes.beforeEachWrite] {
          clearing.WaitFor(folder);
          if (hook) hook();
        });
  }
  return writer;
}

void WaitForWrites() {
  Writes& writes = Service<Writes>();
  for (const auto& [file, writer] : writes.writers) writer->Wait();
  writes.clearing.WaitForAll();
  writes.Prune();
}

void SetBeforeEachWrite(std::function<void()> hook) { Service<Writes>().beforeEachWrite = std::move(hook); }

void SetBeforeEachClear(std::function<void()> hook) { Service<Writes>().beforeEachClear = std::move(hook); }

bool IsClearing(const std::string& bundleName) {
  const fs::path folder = FolderOf(bundleName);
  Writes* writes = FindService<Writes>();
  return !folder.empty() && writes && writes->clearing.IsClearing(folder);
}

fs::path FileOf(const std::string& bundleName, const Hash128& hash) {
  const fs::path folder = FolderOf(bundleName);
  return folder.empty() ? folder : folder / hash.ToText();
}

std::vector<Hash128> CachedVersions(const std::string& bundleName) {
  std::vector<Hash128> versions;
  if (IsClearing(bundleName)) return versions;
  std::error_code noFolder;
  for (const fs::directory_entry& file : fs::directory_iterator(FolderOf(bundleName), noFolder)) {
    if (const auto hash = Hash128::Parse(file.path().filename().string())) versions.push_back(*hash);
  }
  return versions;
}

void ClearAllCachedVersions(const std::string& bundleName) {
  const fs::path folder = FolderOf(bundleName);
  if (folder.empty()) return;
  Writes& writes = Service<Writes>();
  // What is being written goes too, and all of it without waiting for the disk.
  for (const auto& [file, writer] : writes.writers) {
    if (file.parent_path() == folder) writer->Discard();
  }
  writes.clearing.Add(folder, writes.beforeEachClear);
}

}  // namespace velmora::BundleCache
