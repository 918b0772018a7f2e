#include "server/platform/HendariSdk.h"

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
constexpr const char* FIRST_NICKNAME = "Alex";
constexpr int ID_DIGITS = 16;
constexpr int TOKEN_DIGITS = 64;

HendariAccount NewAccount() {
  return {{RandomToken(ID_DIGITS), RandomToken(TOKEN_DIGITS), RandomToken(TOKEN_DIGITS)}, FIRST_NICKNAME};
}

std::optional<HendariAccount> ReadAccount(const std::filesystem::path& file) {
  try {
    auto account = FromJson<HendariAccount>(ReadFile(file).value_or(""));
    if (account.login.userId.empty()) return std::nullopt;
    return account;
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

std::optional<HendariAccount> CreateAccount(const std::filesystem::path& file) {
  HendariAccount account = NewAccount();
  if (!WriteFileAtomically(file, ToJson(account))) return std::nullopt;
  return account;
}

}  // namespace

bool HendariSdk::Initialize() {
  if (account) return true;
  const std::filesystem::path& folder = Engine::Current().options.dataFolder;
  if (folder.empty()) {
    account = NewAccount();
    return true;
  }

  const std::filesystem::path file = folder / ACCOUNT_FILE;
  account = std::filesystem::exists(file) ? ReadAccount(file) : CreateAccount(file);
  if (!account) {
    MainLogger::LogFormat(LogErrorType::CriticalError, "Cannot sign in: {0} is damaged or cannot be written",
                          file.string());
  }
  return account.has_value();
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
