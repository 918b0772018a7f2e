/*
 * Reads, writes, lists, mirrors and digests files. WriteFile fills a temporary file and renames it
 * over the target, and MirrorFolder uses it just for files whose bytes differ, so the others keep
 * their time stamps.
 */
#include "pack/Files.h"

#include <openssl/sha.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

namespace velmora::pack {

std::string ReadFile(const fs::path& file) {
  std::string bytes(fs::file_size(file), '\0');
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened, or that has shrunk since its size was taken, fails here. An
  // empty file gives an empty string.
  if (!in.read(bytes.data(), std::ssize(bytes))) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

/// A name beside `file` that no other thread or process uses.
static fs::path TemporaryBeside(const fs::path& file) {
  // The process id tells processes apart, the counter threads. The same folder means the same file
  // system, which the rename needs.
  static std::atomic<int> serial;
  return file.string() + "." + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp";
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(fs::absolute(file).parent_path());
  const fs::path temporary = TemporaryBeside(file);
  std::ofstream out(temporary, std::ios::binary);
  out.write(bytes.data(), std::ssize(bytes));
  // Closing flushes, so a full disk shows in the test below, before the old file is replaced.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  fs::rename(temporary, file);
}

std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // The order in which a directory is walked is unspecified.
  std::ranges::sort(files);
  return files;
}

void MirrorFolder(const fs::path& from, const fs::path& to) {
  // The list is complete before the first removal. Emptied folders stay.
  for (const fs::path& copy : FilesBelow(to)) {
    if (!fs::exists(from / copy.lexically_relative(to))) fs::remove(copy);
  }
  for (const fs::path& original : FilesBelow(from)) {
    const fs::path copy = to / original.lexically_relative(from);
    const std::string bytes = ReadFile(original);
    if (!fs::exists(copy) || ReadFile(copy) != bytes) WriteFile(copy, bytes);
  }
}

std::string Digest(std::string_view bytes) {
  constexpr int KEPT_BYTES = 16;
  constexpr std::string_view DIGITS = "0123456789abcdef";
  unsigned char sum[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sum);
  std::string text;
  // High half first: the byte 175 becomes "af". Sixteen bytes give 32 digits.
  for (int i = 0; i < KEPT_BYTES; ++i) text += {DIGITS[sum[i] >> 4], DIGITS[sum[i] & 15]};
  return text;
}

}  // namespace velmora::pack
