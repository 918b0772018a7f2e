#pragma once

#include <optional>
#include <string>

#include "engine/base/Callback.h"

namespace velmora {

struct HendariLoginInfo {
  std::string userId;
  std::string token;
  std::string tokenSecret;
};

struct HendariPerson {
  std::string id;
  std::string nickname;
};

/// What the player is known by, as it is stored.
struct HendariAccount {
  HendariLoginInfo login;
  std::string nickname;
};

/// The stand-in for the platform's sign-in: `Service<HendariSdk>()`. It makes an id and a random token pair
/// at the first start, and keeps them in a file of the data folder that only the user can read, with a copy
/// of the last one that read well beside it.
class HendariSdk : public Object {
 public:
  /// Signs in, from the copy if the file is damaged or gone. False when neither reads or the first account
  /// cannot be written, which is logged: a new account in their place would cut the player off from the
  /// saved game.
  bool Initialize();
  /// Whether an account was made in the data folder, also one that no longer reads: then progress was made
  /// there too.
  static bool HasAccount();
  /// What keeps the player from signing in, told for the player; empty when nothing does.
  const std::string& Problem() const { return problem; }
  /// Absent until the player is signed in.
  std::optional<HendariLoginInfo> LoginInfo() const;
  /// Answers in a later frame; with nobody for an unknown id.
  void RequestProfile(const std::string& userId, Callback<const std::optional<HendariPerson>&> completion);

 private:
  std::optional<HendariAccount> account;
  std::string problem;
};

}  // namespace velmora
