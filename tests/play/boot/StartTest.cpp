#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/platform/Settings.h"
#include "localserver/game/Player.h"
#include "server/NewServerManager.h"
#include "support/PlayTest.h"
#include "ui/splash/UISplashScreen.h"

namespace velmora {
namespace {

using StartTest = PlayTest;

TEST_F(StartTest, ANewPlayerPassesTheSplashAndComesBackToTheSameProgress) {
  Prepare();
  Boot();
  driver.WaitFor<UISplashScreenWindow>();
  driver.WaitUntil([] { return Server().Status == ServerManagerStatus::DataLoaded; });
  CheckScreen("boot/splash");
  WaitUntilLoaded();

  EXPECT_FALSE(driver.Find<UISplashScreenWindow>());
  EXPECT_TRUE(PlayerData().ServerData.IsNewUser);
  EXPECT_EQ(MainData().SelectedGirl()->Id, 3);
  EXPECT_EQ(Service<Settings>().GetInt("ShowCalendarPopup", -1), 0);
  EXPECT_EQ(Sent("update_nickname").size(), 1u);
  EXPECT_EQ(Sent("update_one_signal_id").size(), 1u);
  for (const char* step : {"load_config", "check_version", "connecting", "get_profile", "bundles",
                           "last_intializations", "complete"}) {
    EXPECT_EQ(Reported(std::string("loading_") + step).size(), 1u) << step;
  }
  ExpectInSync();

  const int playerId = PlayerData().ServerData.Id;
  Backend().EditPlayer([](localserver::Player& player) { player.progress.crystals = 321; });
  Sync();
  Restart();

  EXPECT_FALSE(PlayerData().ServerData.IsNewUser);
  EXPECT_EQ(PlayerData().ServerData.Id, playerId);
  EXPECT_EQ(MainData().HardCurrency(), 321);
  EXPECT_EQ(Service<Settings>().GetInt("ShowCalendarPopup"), 1);
}

TEST_F(StartTest, ASampleSaveStartsAsEdited) {
  Start({.sampleSave = "midgame",
         .editPlayer = [](localserver::Player& player) { player.progress.energy = 3; },
         .editContent =
             [](localserver::Content& content) { content.Wire.shop_pack->begin()->second.price = "7"; }});
  EXPECT_EQ(StaticData::Data().ShopPacks.front()->Price, "7");
  EXPECT_TRUE(StaticData::Data().Profile.IsFirstScenarioComplete);
  EXPECT_EQ(MainData().EnergyCount(), 3);
  ExpectInSync();
}

}  // namespace
}  // namespace velmora
