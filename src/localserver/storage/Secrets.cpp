/*
 * Makes session keys from OpenSSL's random bytes, turns secrets into SHA-256 digests and compares
 * such digests; keys and digests both leave as lowercase hexadecimal text.
 */
#include "localserver/storage/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace velmora::localserver {
namespace {

// Each byte becomes two digits, so a key is 48 characters long.
constexpr size_t KEY_BYTES = 24;

std::string Hexadecimal(std::span<const unsigned char> bytes) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  std::string text;
  // The high half of the byte comes first: 47 is 2 * 16 + 15 and gives "2f".
  for (unsigned char byte : bytes) text += {DIGITS[byte / 16], DIGITS[byte % 16]};
  return text;
}

}  // namespace

std::string NewSessionKey() {
  std::array<unsigned char, KEY_BYTES> bytes{};
  if (RAND_bytes(bytes.data(), bytes.size()) != 1)
    throw std::runtime_error("The system has no random numbers");
  return Hexadecimal(bytes);
}

std::string HashOf(std::string_view secret) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
  return Hexadecimal(digest);
}

bool AreSameHash(std::string_view a, std::string_view b) {
  // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace velmora::localserver
