#pragma once

#include <filesystem>
#include <mutex>
#include <string>

struct zip;

namespace velmora {

/// Reads the files of a zip archive, from any thread. Every failure throws. An archive on disk stays readable
/// after its file is replaced or removed.
class ZipArchive {
 public:
  explicit ZipArchive(const std::filesystem::path& file);
  explicit ZipArchive(std::string bytes);
  ~ZipArchive();

  std::string Read(const std::string& name) const;
  /// Reads all of it, which holds each file against its checksum.
  void Verify() const;

 private:
  std::string ReadAt(std::int64_t index) const;

  const std::string memory;
  zip* archive = nullptr;
  mutable std::mutex reading;
};

}  // namespace velmora
