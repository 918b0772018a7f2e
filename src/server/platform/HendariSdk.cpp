#include "server/platform/HendariSdk.h"

#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "engine/Engine.h"
#include "engine/json/DescribeRecord.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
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

/// Keeps what a damaged file held out of the good one's way, in case something of it can be rescued.
void SetAside(const std::filesystem::path& file) {
  if (!IsTaken(file)) return;
  const std::string aside = file.string() + ".damaged";
  std::error_code error;
  std::filesystem::remove_all(aside, error);
  std::filesystem::rename(file, aside, error);
  if (error)
    MainLogger::LogFormat(LogErrorType::Warning, "Cannot set {0} aside: {1}", file.string(), error.message());
}

}  // namespace

HendariSdk::HendariSdk() = default;

HendariSdk::~HendariSdk() { Flush(); }

bool HendariSdk::Initialize() {
  const std::filesystem::path& folder = Engine::Current().options.dataFolder;
  const std::filesystem::path file = folder / ACCOUNT_FILE;
  const std::filesystem::path copy = folder / ACCOUNT_COPY_FILE;
  if (account) {
    if (fileWriter && fileWriter->HasFailed()) Write(*fileWriter, file);
    if (copyWriter && copyWriter->HasFailed()) Write(*copyWriter, copy);
    return true;
  }
  problem.clear();
  if (folder.empty()) {
    account = NewAccount();
    return true;
  }

  const auto hook = [this] {
    if (beforeEachWrite) beforeEachWrite();
  };
  if (!fileWriter) fileWriter = std::make_unique<FileWriter>(file, hook);
  if (!copyWriter) copyWriter = std::make_unique<FileWriter>(copy, hook);
  if ((account = ReadAccount(file))) {
    Write(*copyWriter, copy);
  } else if ((account = ReadAccount(copy))) {
    MainLogger::LogFormat(LogErrorType::Warning, "{0} is damaged or gone; its previous copy stands in",
                          file.string());
    SetAside(file);
    Write(*fileWriter, file);
  } else if (!IsTaken(file) && !IsTaken(copy)) {
    account = NewAccount();
    isNew = true;
    Write(*fileWriter, file);
    Write(*copyWriter, copy);
  }

  if (!account) {
    MainLogger::LogFormat(LogErrorType::CriticalError,
                          "Cannot sign in: {0} is damaged, and no copy of it reads", file.string());
    problem = Format(Locale::Get("account_damaged"), file.string());
  }
  return account.has_value();
}

HendariSdk::Keeping HendariSdk::Keep() {
  if (!account) return Keeping::Failed;
  // A run on a stepped clock waits, so that it repeats exactly.
  if (Service<Http>().waitsForReplies) {
    for (FileWriter* writer : {fileWriter.get(), copyWriter.get()}) {
      if (writer) writer->Wait();
    }
  }
  if ((fileWriter && fileWriter->IsBusy()) || (copyWriter && copyWriter->IsBusy())) return Keeping::Writing;
  // Each says why it failed, if it did.
  const bool isFileLost = fileWriter && fileWriter->HasFailed();
  const bool isCopyLost = copyWriter && copyWriter->HasFailed();
  if (!std::exchange(isNew, false) || (!isFileLost && !isCopyLost)) return Keeping::Kept;
  MainLogger::LogFormat(LogErrorType::CriticalError, "Cannot sign in: {0} cannot be written",
                        (Engine::Current().options.dataFolder / ACCOUNT_FILE).string());
  account.reset();
  return Keeping::Failed;
}

void HendariSdk::Flush() {
  for (FileWriter* writer : {fileWriter.get(), copyWriter.get()}) {
    if (!writer) continue;
    writer->Wait();
    writer->HasFailed();
  }
}

void HendariSdk::Write(FileWriter& writer, const std::filesystem::path& file) {
  std::string text = ToJson(*account);
  if (ReadFile(file) == text) return;
  // A folder, say, in its place would keep every write out.
  std::error_code error;
  if (IsTaken(file) && !std::filesystem::is_regular_file(file, error)) SetAside(file);
  writer.Write(std::move(text));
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
