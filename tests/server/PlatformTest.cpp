#include "engine/platform/Files.h"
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
  const perms access = status(options.dataFolder / "account.json").permissions();
  EXPECT_EQ(access & (perms::group_all | perms::others_all), perms::none);
}

TEST_F(PlatformTest, ADamagedAccountFailsTheSignInAndIsLeftAlone) {
  ExpectError("account.json is damaged");
  WriteFileAtomically(options.dataFolder / "account.json", "{\"login");
  Server().OnLoadingFailed.Add(CountLoadingFailure());
  HendariHelper::Auth();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ReadFile(options.dataFolder / "account.json"), "{\"login");
}

TEST_F(PlatformTest, AnAccountThatIsDamagedOrGoneIsTakenFromItsCopyAndOnlyLostWithIt) {
  ExpectError("account.json is damaged");
  const std::filesystem::path file = options.dataFolder / "account.json";
  const std::filesystem::path copy = options.dataFolder / "account.previous.json";
  HendariSdk first;
  ASSERT_TRUE(first.Initialize());
  const std::string text = ReadFile(file).value();
  ASSERT_EQ(ReadFile(copy), text);

  // Hollow: it reads as JSON, but the tokens that the server knows the player by are gone.
  enum class Damage { Truncated, Empty, Folder, Gone, Hollow };
  const auto spoil = [&](const std::filesystem::path& path, Damage damage) {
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
    spoil(copy, Damage::Gone);
    WriteFileAtomically(copy, text);
    spoil(file, damage);
    HendariSdk restored;
    ASSERT_TRUE(restored.Initialize());
    EXPECT_EQ(restored.LoginInfo()->userId, first.LoginInfo()->userId);
    if (damage != Damage::Folder) EXPECT_EQ(ReadFile(file), text);

    spoil(file, damage);
    spoil(copy, damage == Damage::Gone ? Damage::Truncated : damage);
    const std::optional<std::string> spoiled = ReadFile(file);
    HendariSdk lost;
    EXPECT_FALSE(lost.Initialize());
    EXPECT_THAT(lost.Problem(), HasSubstr(file.string()));
    EXPECT_EQ(ReadFile(file), spoiled) << "It is left for the player to mend";
  }
}

TEST_F(PlatformTest, PushMessagesReachWhicheverCallbacksAreGiven) {
  Service<PushPlugin>().launchExtras["messageId"] = "launch";
  ZQRPushManager::Instance().Init({});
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
