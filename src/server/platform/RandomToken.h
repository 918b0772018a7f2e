#pragma once

#include <random>
#include <string>

namespace velmora {

/// Hexadecimal digits from the system's entropy. The game's own random source is seeded, and so no secret.
inline std::string RandomToken(int digits) {
  std::random_device entropy;
  std::string token;
  while (std::ssize(token) < digits) token += "0123456789abcdef"[entropy() % 16];
  return token;
}

}  // namespace velmora
