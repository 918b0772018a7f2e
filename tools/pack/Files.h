#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pack {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file);

/// Creates the folders on the way. Other processes see the old file or the whole new one, never a part.
void WriteFile(const fs::path& file, std::string_view bytes);

/// The files in and below a folder, sorted. None if there is no such folder.
std::vector<fs::path> FilesBelow(const fs::path& folder);

/// Makes `to` a copy of `from`, touching only what differs.
void MirrorFolder(const fs::path& from, const fs::path& to);

/// The first 128 bits of the SHA-256, in hexadecimal. The game checks bundles by the same sum.
std::string Digest(std::string_view bytes);

}  // namespace velmora::pack
