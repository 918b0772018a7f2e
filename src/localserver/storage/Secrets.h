#pragma once

#include <string>
#include <string_view>

namespace velmora::localserver {

/// A session key that cannot be guessed, in hexadecimal. It does not come from the game's seeded chance.
std::string NewSessionKey();

/// What is stored in a secret's place. Tokens and keys are long and random, so a plain SHA-256 protects them.
std::string HashOf(std::string_view secret);

/// Takes the same time wherever the two differ.
bool AreSameHash(std::string_view a, std::string_view b);

}  // namespace velmora::localserver
