/*
 * Turns bytes, files and manifest text into bundle versions. Hashing in memory and hashing a file
 * piece by piece keep the same leading bytes of the SHA-256, so either result can be compared with
 * a hash parsed from hexadecimal text. The manifest parser works on each line from its right end,
 * fills two maps keyed by bundle name, and gives up on the first malformed line.
 */
#include "engine/resources/BundleManifest.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <charconv>
#include <fstream>

namespace velmora {

Hash128 Hash128::Of(std::string_view bytes) {
  unsigned char sum[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sum);
  Hash128 hash;
  std::copy_n(sum, hash.bytes.size(), hash.bytes.begin());
  return hash;
}

std::optional<Hash128> Hash128::OfFile(const std::filesystem::path& file) {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit(digest.get(), EVP_sha256());
  std::ifstream stream(file, std::ios::binary);
  std::array<char, 1 << 16> piece;
  while (stream.read(piece.data(), piece.size()).gcount() > 0) {
    EVP_DigestUpdate(digest.get(), piece.data(), stream.gcount());
  }
  // The loop stops at the first read that yields nothing. A file that did not open, or a read that
  // failed midway, does not set eof, so it gives none instead of the hash of a part.
  if (!stream.eof()) return std::nullopt;
  unsigned char sum[SHA256_DIGEST_LENGTH];
  EVP_DigestFinal(digest.get(), sum, nullptr);
  Hash128 hash;
  std::copy_n(sum, hash.bytes.size(), hash.bytes.begin());
  return hash;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
  Hash128 hash;
  if (text.size() != 2 * hash.bytes.size()) return std::nullopt;
  const char* digits = text.data();
  for (std::uint8_t& byte : hash.bytes) {
    // Both characters must be consumed: for "7g" the conversion stops after the 7, and the text is
    // refused.
    if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
    digits += 2;
  }
  return hash;
}

std::string Hash128::ToText() const { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::optional<BundleManifest> BundleManifest::Parse(const std::string& text) {
  BundleManifest manifest;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Searching from the right lets a name contain spaces. When the last word is "2048", its four
    // characters cannot be a hash, so it is read as the size and cut off, and the hash is then the
    // last word.
    std::size_t gap = line.rfind(' ');
    if (gap == std::string::npos) return std::nullopt;
    std::optional<std::size_t> size;
    // A hash has as many digits as no size can.
    if (line.size() - gap - 1 != 2 * sizeof(Hash128::bytes)) {
      std::size_t bytes = 0;
      const char* end = line.data() + line.size();
      // A number too large for the type leaves `bytes` at 0, so the test for zero refuses it along
      // with a written 0, which `SizeOf` needs to mean "not given".
      if (std::from_chars(line.data() + gap + 1, end, bytes).ptr != end || bytes == 0) return std::nullopt;
      size = bytes;
      line.resize(gap);
      gap = line.rfind(' ');
      if (gap == std::string::npos) return std::nullopt;
    }
    const std::optional<Hash128> hash = Hash128::Parse(line.substr(gap + 1));
    if (!hash) return std::nullopt;
    const std::string name = line.substr(0, gap);
    manifest.hashes[name] = *hash;
    if (size) manifest.sizes[name] = *size;
  }
  return manifest;
}

std::size_t BundleManifest::SizeOf(const std::string& bundleName) const {
  const auto found = sizes.find(bundleName);
  return found == sizes.end() ? 0 : found->second;
}

Hash128 BundleManifest::HashOf(const std::string& bundleName) const {
  const auto found = hashes.find(bundleName);
  return found == hashes.end() ? Hash128() : found->second;
}

}  // namespace velmora
