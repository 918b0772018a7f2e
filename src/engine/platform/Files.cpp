/*
 * Reads files whole and replaces them whole, by way of a draft that is renamed over the target.
 * FileWriter does the same on its own thread: Write leaves the bytes in pending, Run takes them
 * out and writes them, and each change that a waiter may look for is announced through changed.
 * The mutex guards the state that both sides share, and it is not held during disk work.
 */
#include "engine/platform/Files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "engine/base/Console.h"
#include "engine/base/Format.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_dir : ".";
}

// A relative path in the variable is ignored, as the XDG rules ask.
fs::path XdgFolder(const char* variable, const char* belowHome) {
  const char* folder = std::getenv(variable);
  return folder && fs::path(folder).is_absolute() ? folder : HomeFolder() / belowHome;
}

/// Gives why the file could not be written, or nothing; logs nothing, as it may run on any thread.
std::optional<std::string> WriteOrSayWhy(const fs::path& path, std::string_view bytes) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  std::string draft = path.string() + ".XXXXXX";
  const int file = mkstemp(draft.data());
  // The order matters: the bytes must be on the disk before the rename makes them the file, or a
  // power cut could leave the new name on missing data. The draft lies in the target's folder
  // because rename cannot cross file systems.
  const bool isWritten =
      file >= 0 && WriteAll(file, bytes) && fdatasync(file) == 0 && rename(draft.c_str(), path.c_str()) == 0;
  // Kept at once, as close and unlink may overwrite errno.
  const int error = errno;
  if (file >= 0) {
    close(file);
    if (!isWritten) unlink(draft.c_str());
  }
  if (isWritten) return std::nullopt;
  return Format("Cannot write {0}: {1}", path.string(),
                std::error_code(error, std::generic_category()).message());
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  std::string bytes(size, '\0');
  std::ifstream file(path, std::ios::binary);
  if (!file.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  const std::optional<std::string> failure = WriteOrSayWhy(path, bytes);
  if (failure) Console::Warning(*failure);
  return !failure;
}

// Without a thread nothing was ever handed over. Otherwise the last bytes are written first, then
// the stop wakes Run, and the thread member joins as it is destroyed.
FileWriter::~FileWriter() {
  if (!thread.joinable()) return;
  Wait();
  thread.request_stop();
}

void FileWriter::Write(std::string bytes) {
  const std::scoped_lock lock(mutex);
  // If B and then C arrive while A is being written, C replaces B, and B never reaches the disk.
  pending = std::move(bytes);
  if (!thread.joinable()) thread = std::jthread([this](std::stop_token stop) { Run(stop); });
  changed.notify_all();
}

void FileWriter::Wait() {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return !pending && !isWriting; });
}

bool FileWriter::HasFailed() {
  std::optional<std::string> news;
  bool isStuck = false;
  {
    const std::scoped_lock lock(mutex);
    news = std::exchange(unreported, std::nullopt);
    isStuck = hasFailed && !pending && !isWriting;
  }
  // Logged with the mutex released, so that the console's listeners cannot hold up the writer. A
  // failure that a later write made good is still logged, though the result is then false.
  if (news) Console::Warning(*news);
  return isStuck;
}

void FileWriter::Discard() {
  const std::scoped_lock lock(mutex);
  pending.reset();
  // Set only during a write; otherwise the mark would stay and undo the next one.
  isDiscarded = isWriting;
  changed.notify_all();
}

bool FileWriter::IsBusy() {
  const std::scoped_lock lock(mutex);
  return pending || isWriting;
}

void FileWriter::Run(std::stop_token stop) {
  std::unique_lock lock(mutex);
  // Gives false only once a stop is requested and nothing is pending.
  while (changed.wait(lock, stop, [this] { return pending.has_value(); })) {
    const std::string bytes = *std::exchange(pending, std::nullopt);
    // Set under the same lock that emptied pending, so Wait never finds both clear while bytes are
    // still in hand.
    isWriting = true;
    lock.unlock();
    if (beforeEachWrite) beforeEachWrite();
    std::optional<std::string> failure = WriteOrSayWhy(path, bytes);
    lock.lock();
    isWriting = false;
    if (std::exchange(isDiscarded, false)) {
      std::error_code ignored;
      if (!failure) fs::remove(path, ignored);
      failure.reset();
    }
    hasFailed = failure.has_value();
    if (failure) unreported = std::move(failure);
    changed.notify_all();
  }
}

fs::path UserDataFolder(std::string_view application) {
  return XdgFolder("XDG_DATA_HOME", ".local/share") / application;
}

fs::path UserCacheFolder(std::string_view application) {
  return XdgFolder("XDG_CACHE_HOME", ".cache") / application;
}

}  // namespace velmora
