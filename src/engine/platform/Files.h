#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace velmora {

/// The whole file, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Writes a file that only the user can read, making its folders. Whatever happens meanwhile, it holds either
/// all of the old bytes or all of the new. A failure is logged as a warning and gives false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Writes one file atomically on a thread of its own, so that whoever changes it never waits for the disk,
/// which may take a long while to answer for `fdatasync` when other programs are writing too. Bytes that
/// arrive while others wait are written in their place; what has been handed over is written before it ends.
class FileWriter {
 public:
  /// `beforeEachWrite` runs on the writer's thread before each write, which waits for it; a test holds the
  /// disk up there.
  explicit FileWriter(std::filesystem::path path, std::function<void()> beforeEachWrite = {})
      : path(std::move(path)), beforeEachWrite(std::move(beforeEachWrite)) {}
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;

  void Write(std::string bytes);
  /// Waits until all that has been handed over is written, or has failed to be.
  void Wait();
  /// Whether the last write failed and nothing newer waits, so that the same bytes may be handed over again.
  /// Why a write failed is logged here, once, on the caller's thread.
  bool HasFailed();
  /// Drops what waits to be written; a write under way is undone once it ends, and says nothing if it fails.
  void Discard();
  /// Whether something handed over is not yet written.
  bool IsBusy();

 private:
  void Run(std::stop_token stop);

  const std::filesystem::path path;
  const std::function<void()> beforeEachWrite;
  std::mutex mutex;
  std::condition_variable_any changed;
  std::optional<std::string> pending;
  bool isWriting = false;
  bool isDiscarded = false;
  bool hasFailed = false;
  std::optional<std::string> unreported;
  /// Last, so that it ends before what it uses.
  std::jthread thread;
};

/// Where the user's desktop wants an application's own files, and the files that it can fetch again.
std::filesystem::path UserDataFolder(std::string_view application);
std::filesystem::path UserCacheFolder(std::string_view application);

}  // namespace velmora
