#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// The whole file, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Writes a file that only the user can read, making its folders. Whatever happens meanwhile, it holds either
/// all of the old bytes or all of the new. A failure is logged as a warning and gives false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Where the user's desktop wants an application's own files, and the files that it can fetch again.
std::filesystem::path UserDataFolder(std::string_view application);
std::filesystem::path UserCacheFolder(std::string_view application);

}  // namespace velmora
