#include "server/platform/HendariSdk.h"

#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "engine/Engine.h"
#include "engine/json/DescribeRecord.h"
#include "engine/platform/Files.h"
#include "engine/scene/AsyncUtil.h"
#include "server/platform/RandomToken.h"

namespace velmora {

VELMORA_JSON_RECORD(HendariLoginInfo, (), (userId, token, tokenSecret));
VELMORA_JSON_RECORD(HendariAccount, (), (login, nickname));

namespace {

constexpr const char* ACCOUNT_FILE = "account.json";
/// The last account that read well, beside it: one lost file must not cut the player off from the saved game.
constexpr const char* ACCOUNT_COPY_FILE = "account.previous.json";
constexpr const char* FIRST_NICKNAME = "Alex";
constexpr int ID_DIGITS = 16;
constexpr int TOKEN_DIGITS = 64;

HendariAccount NewAccount() {
  return {{RandomToken(ID_DIGITS), RandomToken(TOKEN_DIGITS), RandomToken(TOKEN_DIGITS)}, FIRST_NICKNAME};
}

std::optional<HendariAccount> ReadAccount(const std::filesystem::path& file) {
  try {
    auto account = FromJson<HendariAccount>(ReadFile(file).value_or(""));
    // One that lacks its tokens cannot sign in, and must not stand in for the copy that can.
    const HendariLoginInfo& login = account.login;
    if (login.userId.empty() || login.token.empty() || login.tokenSecret.empty()) return std::nullopt;
    return account;
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

/// Whatever stands there, a folder or a file that cannot be read too.
bool IsTaken(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

/// Writes the file unless it holds that account already.
bool Keep(const std::filesystem::path& file, const HendariAccount& account) {
  const std::string text = ToJson(account);
  return ReadFile(file) == text || WriteFileAtomically(file, text);
}

}  // namespace

bool HendariSdk::Initialize() {
  if (account) return true;
  problem.clear();
  const std::filesystem::path& folder = Engine::Current().options.dataFolder;
  if (folder.empty()) {
    account = NewAccount();
    return true;
  }

  const std::filesystem::path file = folder / ACCOUNT_FILE;
  const std::filesystem::path copy = folder / ACCOUNT_COPY_FILE;
  if ((account = ReadAccount(file))) {
    Keep(copy, *account);
  } else if ((account = ReadAccount(copy))) {
    MainLogger::LogFormat(LogErrorType::Warning, "{0} is damaged or gone; its previous copy stands in",
                          file.string());
    Keep(file, *account);
  } else if (!IsTaken(file) && !IsTaken(copy)) {
    HendariAccount made = NewAccount();
    if (Keep(file, made) && Keep(copy, made)) account = std::move(made);
  }

  if (!account) {
    MainLogger::LogFormat(LogErrorType::CriticalError, "Cannot sign in: {0} is damaged or cannot be written",
                          file.string());
    // A folder that cannot be written is told as the server's trouble is.
    if (IsTaken(file) || IsTaken(copy)) problem = Format(Locale::Get("account_damaged"), file.string());
  }
  return account.has_value();
}

bool HendariSdk::HasAccount() {
  const std::filesystem::path& folder = Engine::Current().options.dataFolder;
  return !folder.empty() && (IsTaken(folder / ACCOUNT_FILE) || IsTaken(folder / ACCOUNT_COPY_FILE));
}

std::optional<HendariLoginInfo> HendariSdk::LoginInfo() const {
  return account ? std::optional(account->login) : std::nullopt;
}

void HendariSdk::RequestProfile(const std::string& userId,
                                Callback<const std::optional<HendariPerson>&> completion) {
  std::optional<HendariPerson> person;
  if (account && account->login.userId == userId) person = {userId, account->nickname};
  AsyncUtil::DelayerCall({this, [person, completion] { completion(person); }}, 0);
}

}  // namespace velmora
