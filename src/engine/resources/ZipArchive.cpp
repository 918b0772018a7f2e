/*
 * Wraps a libzip handle so that several threads can read through it. The public readers take the
 * lock and leave the work to `ReadAt`, which expects it to be held already, since the mutex is not
 * recursive. Verifying reads each entry in turn and throws the bytes away.
 */
#include "engine/resources/ZipArchive.h"

#include <zip.h>

#include <memory>

namespace velmora {
namespace {

/// Far above any real asset; it keeps a forged size from exhausting the memory.
constexpr zip_uint64_t MAX_FILE_SIZE = 256 << 20;

// On success the archive takes over the source; on failure the source is still ours and must be
// freed. The message is copied out before the error that owns it is finished.
zip_t* Open(zip_source_t* source) {
  zip_error_t error;
  zip_error_init(&error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  const std::string problem = source ? zip_error_strerror(&error) : "No such file";
  zip_error_fini(&error);
  if (archive) return archive;
  zip_source_free(source);
  throw std::runtime_error(problem);
}

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& file)
    : archive(Open(zip_source_file_create(file.c_str(), 0, -1, nullptr))) {}

// The source reads from `memory` without copying or freeing it, so `memory` must be declared
// before `archive` and outlive it.
ZipArchive::ZipArchive(std::string bytes)
    : memory(std::move(bytes)),
      archive(Open(zip_source_buffer_create(memory.data(), memory.size(), 0, nullptr))) {}

ZipArchive::~ZipArchive() { zip_discard(archive); }

std::string ZipArchive::Read(const std::string& name) const {
  const std::scoped_lock lock(reading);
  const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
  if (index < 0) throw std::runtime_error("The archive lacks " + name);
  return ReadAt(index);
}

void ZipArchive::Verify() const {
  const std::scoped_lock lock(reading);
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) ReadAt(index);
}

std::string ZipArchive::ReadAt(std::int64_t index) const {
  zip_stat_t stat;
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0),
                                                                zip_fclose);
  // The size is checked before the string is allocated. An empty file passes, and still goes
  // through the read for its end.
  if (!file || zip_stat_index(archive, index, 0, &stat) != 0 || stat.size > MAX_FILE_SIZE) {
    throw std::runtime_error("The archive is damaged");
  }
  std::string bytes(stat.size, '\0');
  char beyond;
  // The checksum is compared by the read that meets the end.
  if (zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
      zip_fread(file.get(), &beyond, 1) != 0) {
    throw std::runtime_error(std::string(stat.name) + " is damaged");
  }
  return bytes;
}

}  // namespace velmora
