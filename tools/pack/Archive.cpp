#include "pack/Archive.h"

#include <zip.h>

#include <memory>

namespace velmora::pack {
namespace {

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// 1 January 1980, the earliest date that the format has.
constexpr zip_uint16_t FIXED_DATE = (1 << 5) | 1;

}  // namespace

void WriteArchive(const fs::path& file, const std::deque<ArchiveEntry>& entries, const std::string& comment) {
  fs::create_directories(file.parent_path());
  // The library writes beside the file and renames, so a reader never meets half of it.
  Zip zip(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr), zip_discard);
  if (!zip) throw std::runtime_error("it cannot be created");
  for (const ArchiveEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(zip.get(), entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      throw std::runtime_error(entry.name + ": " + zip_strerror(zip.get()));
    }
    zip_set_file_compression(zip.get(), index, entry.isText ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    zip_file_set_dostime(zip.get(), index, 0, FIXED_DATE, 0);
  }
  zip_set_archive_comment(zip.get(), comment.data(), comment.size());
  if (zip_close(zip.get()) != 0) throw std::runtime_error(zip_strerror(zip.get()));
  (void)zip.release();  // Closing has freed it.
}

std::string ArchiveComment(const fs::path& file) {
  const Zip zip(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
  const char* comment = zip ? zip_get_archive_comment(zip.get(), nullptr, ZIP_FL_ENC_RAW) : nullptr;
  return comment ? comment : "";
}

}  // namespace velmora::pack
