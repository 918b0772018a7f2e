#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Callback.h"

namespace velmora {

struct HendariLoginInfo {
  std::string userId;
  std::string token;
  std::string tokenSecret;
};

class FileWriter;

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
/// of the last one that read well beside it. The files are written on threads of their own, so that the
/// frame never waits for the disk, and the engine's end waits for them.
class HendariSdk : public Object {
 public:
  /// How the account stands on the disk.
  enum class Keeping {
    Kept,
    Writing,
    /// A new account could not be written, which is logged; it is dropped, for a new try at the next
    /// `Initialize`.
    Failed,
  };

  HendariSdk();
  ~HendariSdk() override;

  /// Signs in, from the copy if the file is damaged or gone, and hands over what is to be written. A damaged
  /// file is set aside beside it, as "account.json.damaged". False when neither reads, which is logged: a new
  /// account in their place would cut the player off from the saved game. A write that failed before is
  /// handed over again.
  bool Initialize();
  /// Whether the player may sign in yet: a new account only once it is on the disk, since a session opened
  /// with one that the next start cannot read would leave its progress behind. A failed write of an account
  /// that was read is logged, and leaves it signed in.
  Keeping Keep();
  /// Waits until what has been handed over is written, or has failed to be, which is logged.
  void Flush();
  /// Whether an account was made in the data folder, also one that no longer reads: then progress was made
  /// there too.
  static bool HasAccount();
  /// What keeps the player from signing in, told for the player; empty when nothing does.
  const std::string& Problem() const { return problem; }
  /// Absent until the player is signed in.
  std::optional<HendariLoginInfo> LoginInfo() const;
  /// Answers in a later frame; with nobody for an unknown id.
  void RequestProfile(const std::string& userId, Callback<const std::optional<HendariPerson>&> completion);

  /// Runs on a writing thread before each write, which waits for it; a test holds the disk up there.
  std::function<void()> beforeEachWrite;

 private:
  /// Hands the account over for that file, unless the file holds it already.
  void Write(FileWriter& writer, const std::filesystem::path& file);

  std::optional<HendariAccount> account;
  bool isNew = false;  ///< Made at this start, and not known to be on the disk yet.
  std::string problem;
  std::unique_ptr<FileWriter> fileWriter;
  std::unique_ptr<FileWriter> copyWriter;
};

}  // namespace velmora
