#pragma once

#include <deque>

#include "pack/Files.h"

namespace velmora::pack {

struct ArchiveEntry {
  std::string name;
  std::string bytes;
  bool isText = false;  ///< Text is deflated; the rest is stored as it is, to be read quickly.
};

/// Writes a zip file atomically. The same entries always give the same bytes, and so the same bundle hash.
void WriteArchive(const fs::path& file, const std::deque<ArchiveEntry>& entries, const std::string& comment);

/// Empty when the file is missing or damaged.
std::string ArchiveComment(const fs::path& file);

}  // namespace velmora::pack
