#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// The version of a bundle: the first 128 bits of its file's SHA-256. All zero stands for "any version".
struct Hash128 {
  static Hash128 Of(std::string_view bytes);
  /// The same without holding the file in memory. None when it cannot be read.
  static std::optional<Hash128> OfFile(const std::filesystem::path& file);
  /// From exactly 32 hexadecimal digits.
  static std::optional<Hash128> Parse(std::string_view text);

  std::string ToText() const;
  bool IsZero() const { return *this == Hash128(); }
  bool operator==(const Hash128&) const = default;

  std::array<std::uint8_t, 16> bytes{};
};

/// All the bundles that there are, each with its version and, when it says so, its size.
struct BundleManifest {
  /// From a line for each bundle, with its name, its hash and perhaps its size in bytes. None when a line is
  /// anything else.
  static std::optional<BundleManifest> Parse(const std::string& text);

  /// Zero for a bundle that it does not list.
  Hash128 HashOf(const std::string& bundleName) const;
  /// Zero for a bundle whose size it does not give.
  std::size_t SizeOf(const std::string& bundleName) const;

  std::map<std::string, Hash128> hashes;
  std::map<std::string, std::size_t> sizes;
};

}  // namespace velmora
