/*
 * Runs the sign-in, the storing of the player's account, push messages and shop products through
 * the engine's services, with scripted server replies and real files. The sign-in tests start
 * HendariHelper::Auth and then look at the recorded requests or the count of failures. The storage
 * tests also drive HendariSdk objects directly, and compare account.json with its copy,
 * account.previous.json. Account writes can go on in the background, so a test calls Flush or lets
 * the object be destroyed before it reads what was written.
 */
#include <sys/resource.h>

#include <csignal>
#include <semaphore>

#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "server/ClientTest.h"
#include "server/platform/HendariManager.h"
#include "server/platform/HendariSdk.h"
#include "server/platform/HendariShopManager.h"
#include "server/platform/PushPlugin.h"
#include "server/platform/ZQRPushManager.h"

namespace velmora {
namespace {

using PlatformTest = ClientTest;

TEST_F(PlatformTest, TheSignInSendsTheTokenPairCrosswiseAndTheNicknameEvenAfterARefusal) {
  Server().OnLoadingFailed.Add(CountLoadingFailure());
  Reply(REFUSED);
  HendariHelper::Auth();
  // The session comes first and the nickname second, so a client that stopped at the refusal would
  // never reach two requests.
  driver.WaitUntil([&] { return requests.size() == 2; });

  const HendariLoginInfo login = *Service<HendariSdk>().LoginInfo();
  const auto sent = FromJson<ServerConnectRequest>(requests[0].body).item;
  EXPECT_EQ(requests[0].path, "/api/session/");
  EXPECT_THAT((std::array{sent.login, sent.password, sent.hendari_id}), testing::Each(login.userId));
  EXPECT_EQ(sent.oauth_token, login.tokenSecret);
  EXPECT_EQ(sent.oauth_secret, login.token);
  EXPECT_THAT(requests[1].path, testing::EndsWith("update_nickname"));
  EXPECT_EQ(failures, 1);

  using std::filesystem::perms;
  // The file holds the player's tokens, so group and others may have no bit at all: mode 0600
  // passes, while 0640 leaves 0040 and fails.
  const perms access = status(options.dataFolder / "account.json").permissions();
  EXPECT_EQ(access & (perms::group_all | perms::others_all), perms::none);
}

TEST_F(PlatformTest, ADamagedAccountFailsTheSignInAndIsLeftAlone) {
  ExpectError("account.json is damaged");
  WriteFileAtomically(options.dataFolder / "account.json", "{\"login");
  Server().OnLoadingFailed.Add(CountLoadingFailure());
  HendariHelper::Auth();
  // No frame is stepped in between, so the failure has to be counted by the time Auth returns.
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ReadFile(options.dataFolder / "account.json"), "{\"login");
}

TEST_F(PlatformTest, AnAccountThatIsDamagedOrGoneIsTakenFromItsCopyAndOnlyLostWithIt) {
  ExpectError("account.json is damaged");
  const std::filesystem::path file = options.dataFolder / "account.json";
  const std::filesystem::path copy = options.dataFolder / "account.previous.json";
  const std::filesystem::path aside = options.dataFolder / "account.json.damaged";
  HendariSdk first;
  ASSERT_TRUE(first.Initialize());
  // Initialize can return while a write is still under way, and both files are read next.
  first.Flush();
  const std::string text = ReadFile(file).value();
  ASSERT_EQ(ReadFile(copy), text);

  // Hollow: it reads as JSON, but the tokens that the server knows the player by are gone.
  enum class Damage { Truncated, Empty, Folder, Gone, Hollow };
  const auto spoil = [&](const std::filesystem::path& path, Damage damage) {
    // Whatever lies there goes first, even a folder from an earlier round. For Gone this is the
    // whole of the damage.
    std::filesystem::remove_all(path);
    if (damage == Damage::Truncated) WriteFileAtomically(path, text.substr(0, text.size() / 2));
    if (damage == Damage::Hollow)
      WriteFileAtomically(path, Format(R"({{"login": {{"userId": "{0}"}}}})", first.LoginInfo()->userId));
    if (damage == Damage::Empty) WriteFileAtomically(path, "");
    if (damage == Damage::Folder) std::filesystem::create_directory(path);
  };
  for (const Damage damage :
       {Damage::Truncated, Damage::Empty, Damage::Folder, Damage::Gone, Damage::Hollow}) {
    SCOPED_TRACE(static_cast<int>(damage));
    // Without this, what the Folder round set aside would still be there in the Gone round, which
    // expects nothing set aside.
    std::filesystem::remove_all(aside);
    // The Folder round ends with a folder in the copy's place, which has to go before a file can
    // be written there.
    spoil(copy, Damage::Gone);
    WriteFileAtomically(copy, text);
    spoil(file, damage);
    // Read before the restore puts the good text back, to be compared with what is set aside.
    const std::optional<std::string> damaged = ReadFile(file);
    {
      // The block ends before the files are read, and nothing calls Flush, so destroying the
      // object has to leave its writes finished.
      HendariSdk restored;
      ASSERT_TRUE(restored.Initialize());
      EXPECT_EQ(restored.LoginInfo()->userId, first.LoginInfo()->userId);
    }
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_EQ(ReadFile(aside), damaged) << "What was damaged is set aside";
    EXPECT_EQ(exists(aside), damage != Damage::Gone);

    // A copy in the same state is written again from the file.
    spoil(copy, damage);
    {
      HendariSdk fromFile;
      ASSERT_TRUE(fromFile.Initialize());
    }
    EXPECT_EQ(ReadFile(copy), text);

    spoil(file, damage);
    // With both files gone there would be no trace of an account and a new one would be made, as
    // for `first` above. A truncated copy keeps this a case of loss.
    spoil(copy, damage == Damage::Gone ? Damage::Truncated : damage);
    const std::optional<std::string> spoiled = ReadFile(file);
    HendariSdk lost;
    EXPECT_FALSE(lost.Initialize());
    EXPECT_THAT(lost.Problem(), HasSubstr(file.string()));
    EXPECT_EQ(ReadFile(file), spoiled) << "It is left for the player to mend";
  }
}

// The disk holds the writes up until the test lets them go: frames go on meanwhile, a new account signs in
// only once it is on the disk, and the engine, ending while a write is held, waits for it.
TEST_F(PlatformTest, TheAccountIsWrittenWithoutHoldingUpAFrameAndANewOneSignsInOnceItIsKept) {
  Service<Http>().waitsForReplies = false;
  std::counting_semaphore<8> reached(0);
  std::binary_semaphore go(0);
  std::atomic<bool> isHeld = false;
  // Called before each write, which it holds until `go` is released. The ten seconds keep a
  // failing test from hanging.
  const auto holdUp = [&] {
    isHeld = true;
    reached.release();
    // Once let go, every write goes.
    if (go.try_acquire_for(std::chrono::seconds(10))) go.release();
    isHeld = false;
  };
  Service<HendariSdk>().beforeEachWrite = holdUp;
  HendariHelper::Auth();
  ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(10))) << "Nothing was written";
  // Had a frame waited for the write, the hold would have timed out and cleared `isHeld` before
  // these steps were over.
  driver.Step(20);
  EXPECT_TRUE(isHeld) << "The sign-in waited for the disk";
  EXPECT_THAT(requests, IsEmpty()) << "The session was asked for before its account was kept";
  go.release();
  // The clock is stepped, and the disk is not.
  Service<HendariSdk>().Flush();
  driver.WaitUntil([&] { return !requests.empty(); }, "the session");
  EXPECT_EQ(requests[0].path, "/api/session/");
  const std::string text = ReadFile(options.dataFolder / "account.json").value();
  EXPECT_EQ(ReadFile(options.dataFolder / "account.previous.json"), text);

  // The copy is lost; the one that takes its place is held up when the engine ends, which it waits for.
  std::filesystem::remove(options.dataFolder / "account.previous.json");
  // The last write handed the permit back, so taking it closes the gate again for the next part.
  ASSERT_TRUE(go.try_acquire());
  while (reached.try_acquire()) continue;
  HendariSdk& sdk = Provide(std::make_shared<HendariSdk>());
  sdk.beforeEachWrite = holdUp;
  // The account itself is intact on the disk, so this succeeds at once, though the write of its
  // copy is held.
  ASSERT_TRUE(sdk.Initialize());
  ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(10))) << "Nothing was written";
  EXPECT_EQ(sdk.Keep(), HendariSdk::Keeping::Writing);
  // It ends before the account, the older service.
  struct LetsGo {
    std::binary_semaphore& go;
    ~LetsGo() { go.release(); }
  };
  // Made in place by make_shared, so its destructor runs once and gives the single permit that the
  // held write waits for.
  Provide(std::make_shared<LetsGo>(go));
  RestartEngine();
  EXPECT_EQ(ReadFile(options.dataFolder / "account.previous.json"), text);
}

TEST_F(PlatformTest, ANewAccountThatCannotBeWrittenIsNotSignedInAndAFailedCopyIsWrittenLater) {
  ExpectError("account.json cannot be written");
  AllowError("Cannot write");
  const std::filesystem::path file = options.dataFolder / "account.json";
  const std::filesystem::path copy = options.dataFolder / "account.previous.json";
  // A disk that takes no byte more.
  rlimit unlimited{};
  getrlimit(RLIMIT_FSIZE, &unlimited);
  // By default this signal ends the process. Ignored, it lets a write past the limit fail with an
  // error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  const auto keepWith = [&](HendariSdk& sdk, bool isDiskFull) {
    if (isDiskFull) {
      // Only the soft limit drops. An unprivileged process could not raise a lowered hard limit
      // again.
      const rlimit none{1, unlimited.rlim_max};
      setrlimit(RLIMIT_FSIZE, &none);
    }
    const bool isSignedIn = sdk.Initialize();
    // The writes have to be over before the limit is lifted, or a late one would succeed on the
    // disk that is meant to be full.
    sdk.Flush();
    setrlimit(RLIMIT_FSIZE, &unlimited);
    // A refused Initialize and a failed write count alike here, so the caller compares a single
    // value.
    return isSignedIn ? sdk.Keep() : HendariSdk::Keeping::Failed;
  };

  HendariSdk first;
  EXPECT_EQ(keepWith(first, true), HendariSdk::Keeping::Failed);
  EXPECT_FALSE(first.LoginInfo());
  EXPECT_EQ(first.Problem(), "") << "The disk is told as the server's trouble is";
  EXPECT_FALSE(exists(file));
  EXPECT_FALSE(exists(copy));
  // The same object is tried again, so a failure must not keep it from making an account later.
  EXPECT_EQ(keepWith(first, false), HendariSdk::Keeping::Kept);
  const std::string text = ReadFile(file).value();
  EXPECT_EQ(ReadFile(copy), text);

  std::filesystem::remove(copy);
  HendariSdk later;
  // The account is already in its file, so a copy that cannot be written neither stops the sign-in
  // nor changes the result from Kept.
  EXPECT_EQ(keepWith(later, true), HendariSdk::Keeping::Kept);
  EXPECT_EQ(later.LoginInfo()->userId, first.LoginInfo()->userId);
  EXPECT_FALSE(exists(copy));
  EXPECT_TRUE(WasLogged("Cannot write " + copy.string()));
  EXPECT_EQ(keepWith(later, false), HendariSdk::Keeping::Kept);
  EXPECT_EQ(ReadFile(copy), text);
  std::signal(SIGXFSZ, previous);
}

TEST_F(PlatformTest, PushMessagesReachWhicheverCallbacksAreGiven) {
  Service<PushPlugin>().launchExtras["messageId"] = "launch";
  ZQRPushManager::Instance().Init({});
  // Opened while no callback is set, this message is not handed on later, whereas the one from the
  // launch waits for the second Init.
  Service<PushPlugin>().OpenPush("unheard");
  driver.Step(2);

  std::vector<std::string> opened;
  const auto onOpened = [&](const std::string& id, bool atLaunch) {
    opened.push_back(Format("{0} {1}", id, atLaunch));
  };
  ZQRPushManager::Instance().Init({this, CountCall()}, {this, onOpened});
  Service<PushPlugin>().OpenPush("later");
  driver.Step(2);
  EXPECT_THAT(opened, ElementsAre("launch True", "later False"));
  EXPECT_EQ(calls, 1);
}

TEST_F(PlatformTest, AProductHasThePriceOfTheFirstPackWithItsIdIfThatIsANumber) {
  // For "a" the first pack wins, giving 500 and not 1. The "$2" of "b" is no number, so there is
  // no such product, as with "c", which no pack has.
  StaticData::Data().ShopPacks = {Share(ShopPackInfo{.GooglePlayId = "a", .Price = "500"}),
                                  Share(ShopPackInfo{.GooglePlayId = "a", .Price = "1"}),
                                  Share(ShopPackInfo{.GooglePlayId = "b", .Price = "$2"})};
  const HendariShopManager& store = HendariShopManager::Instance();
  const ProductMetadata price = store.GetProduct("a")->metadata;
  EXPECT_EQ(price.localizedPrice, 500);
  EXPECT_EQ(price.isoCurrencyCode, "GOLD");
  EXPECT_FALSE(store.GetProduct("b"));
  EXPECT_FALSE(store.GetProduct("c"));
}

}  // namespace
}  // namespace velmora
