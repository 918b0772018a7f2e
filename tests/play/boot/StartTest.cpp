/*
 * Starts the whole game against the local server and checks what a start loads, shows, stores and
 * sends. Most tests call Start, which takes a sample save and edits to the player, content or
 * configuration; those that look at the splash or at an unfinished start call Prepare and Boot
 * themselves and WaitUntilLoaded later. Edits made through Backend change only the server's side,
 * so the client sees them after a sync, a restart or a fetched profile. ExpectInSync closes many
 * tests by comparing the two sides.
 */
#include "app/boot/MainInterface.h"
#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/AssetBundleManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/templates/Template.h"
#include "localserver/game/Player.h"
#include "packages/TestPackage.h"
#include "server/NewServerManager.h"
#include "server/platform/HendariShopManager.h"
#include "support/PlayTest.h"
#include "ui/splash/UISplashScreen.h"
#include "ui/widgets/UILanguageComboBox.h"

namespace velmora {
namespace {

using StartTest = PlayTest;

/// Adds the bundle "news" to those in the folder, and lists them all in the manifest.
void PublishNews(const std::filesystem::path& folder, std::string text) {
  // The text goes into the bundle's bytes and so into its hash, which is how a second call with
  // another text makes this one bundle count as changed.
  WriteFileAtomically(folder / "news", TestPackage("news").Text("headline", std::move(text)).Bytes());
  // The old manifest has to go before the folder is listed, or it would get a line for itself. The
  // folder must hold plain files only, as each entry is read whole to be hashed.
  std::filesystem::remove(folder / "android");
  std::string manifest;
  for (const std::filesystem::path& file : std::filesystem::directory_iterator(folder)) {
    manifest += Format("{0} {1}\n", file.filename().string(), Hash128::Of(*ReadFile(file)).ToText());
  }
  WriteFileAtomically(folder / "android",
                      TestPackage("android").Text("assetbundlemanifest", manifest).Bytes());
}

TEST_F(StartTest, ANewPlayerPassesTheSplashAndComesBackToTheSameProgress) {
  Prepare();
  Boot();
  driver.WaitFor<UISplashScreenWindow>();
  // The splash is still up at this point, but its data has come, so the picture is taken at a
  // fixed stage of the loading.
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
    // Exactly one report for each step: a step that was skipped or run twice fails here under its
    // own name.
    EXPECT_EQ(Reported(std::string("loading_") + step).size(), 1u) << step;
  }
  ExpectInSync();

  const int playerId = PlayerData().ServerData.Id;
  // Changes the server's copy alone; Sync then brings the client level with it before the settings
  // are prepared.
  Backend().EditPlayer([](localserver::Player& player) { player.progress.crystals = 321; });
  Sync();
  // What the last run showed once, and the match that it left.
  for (const char* key : {"DungeonEventPopupShowed", "BorrowGirlEventPopupShowed"})
    Service<Settings>().SetInt(key, 1);
  // These values are the opposite of what the next start should leave: the promo popup goes from 0
  // to 1, the two event popups from 1 to 0, and the match id is emptied.
  Service<Settings>().SetInt("ShowPromoPopup", 0);
  Service<Settings>().SetString("CurrentMatchId", "left");
  // Written out before the restart, so that the next run reads them from storage.
  Service<Settings>().Save();
  Restart();

  EXPECT_FALSE(PlayerData().ServerData.IsNewUser);
  EXPECT_EQ(PlayerData().ServerData.Id, playerId);
  EXPECT_EQ(MainData().HardCurrency(), 321);
  for (const auto& [key, value] : {std::pair{"ShowCalendarPopup", 1},
                                   {"ShowCalendarIcon", 1},
                                   {"ShowPromoPopup", 1},
                                   {"DungeonEventPopupShowed", 0},
                                   {"BorrowGirlEventPopupShowed", 0}}) {
    // The default of -1 is none of the expected values, so a key that was never written fails too.
    // The same goes for "none" below.
    EXPECT_EQ(Service<Settings>().GetInt(key, -1), value) << key;
  }
  EXPECT_EQ(Service<Settings>().GetString("CurrentMatchId", "none"), "");
}

TEST_F(StartTest, ASampleSaveStartsAsEdited) {
  Start({.sampleSave = "midgame",
         .editPlayer = [](localserver::Player& player) { player.progress.energy = 3; },
         .editContent =
             [](localserver::Content& content) { content.Wire.shop_pack->begin()->second.price = "7"; }});
  // The edit changed the first pack of the server's content, which arrives as the first of the
  // client's list.
  EXPECT_EQ(StaticData::Data().ShopPacks.front()->Price, "7");
  EXPECT_TRUE(StaticData::Data().Profile.IsFirstScenarioComplete);
  EXPECT_EQ(MainData().EnergyCount(), 3);
  ExpectInSync();
}

TEST_F(StartTest, EveryCallFromTheLowerFloorsIsAnswered) {
  Start({.sampleSave = "midgame"});
  const AreaCalls& calls = Areas();
  // The table is kept by hand: a call added to the areas is checked only once it has a row here.
  // The name is there for the failure message.
  const std::pair<const char*, bool> wired[] = {
      {"Match.InitVisualEffects", calls.Match.InitVisualEffects.IsWired()},
      {"Match.TechnicalWorkCheck", calls.Match.TechnicalWorkCheck.IsWired()},
      {"Match.CreateBerryCounter", calls.Match.CreateBerryCounter.IsWired()},
      {"Match.SetBerryCount", calls.Match.SetBerryCount.IsWired()},
      {"Map.PrepareZones", calls.Map.PrepareZones.IsWired()},
      {"Map.PrepareGirls", calls.Map.PrepareGirls.IsWired()},
      {"Quests.Init", calls.Quests.Init.IsWired()},
      {"Quests.CheckCompletedQuests", calls.Quests.CheckCompletedQuests.IsWired()},
      {"Quests.UpdateQuestProgress", calls.Quests.UpdateQuestProgress.IsWired()},
      {"Activity.Init", calls.Activity.Init.IsWired()},
      {"Activity.SetActivityItem", calls.Activity.SetActivityItem.IsWired()},
      {"Tutorial.Init", calls.Tutorial.Init.IsWired()},
      {"Tutorial.CompleteTutorialStep", calls.Tutorial.CompleteTutorialStep.IsWired()},
      {"Tutorial.IsUnfinished", calls.Tutorial.IsUnfinished.IsWired()},
      {"Dialog.Init", calls.Dialog.Init.IsWired()},
      {"Dialog.Show", calls.Dialog.Show.IsWired()},
      {"MainMenu.Show", calls.MainMenu.Show.IsWired()},
      {"MainMenu.Refresh", calls.MainMenu.Refresh.IsWired()},
      {"MainMenu.ShowGatchaGroupTooltip", calls.MainMenu.ShowGatchaGroupTooltip.IsWired()},
      {"Tooltips.ShowTooltip", calls.Tooltips.ShowTooltip.IsWired()},
      {"Tooltips.ShowIncomeTooltip", calls.Tooltips.ShowIncomeTooltip.IsWired()},
      {"Ui.ShowNotice", calls.Ui.ShowNotice.IsWired()},
      {"Ui.LockUI", calls.Ui.LockUI.IsWired()},
      {"App.ReInit", calls.App.ReInit.IsWired()}};
  for (const auto& [name, isWired] : wired) EXPECT_TRUE(isWired) << name << " would quietly do nothing";
}

TEST_F(StartTest, OnlyAChangedBundleIsFetchedAgain) {
  bundleFolder = folder.path / "bundles";
  // The test works on a copy, since PublishNews writes into the folder and the game's own bundles
  // must stay as they are.
  std::filesystem::copy(engine->options.assetFolder / "bundles", bundleFolder);
  PublishNews(bundleFolder, "old");
  // The bundle is put in the download order as well as in the manifest, so that the first start
  // fetches it and leaves the old version in the cache.
  Start({.sampleSave = "midgame", .editConfig = [](MainConfig& config) {
           config.BundlesDownloadingOrder->BundlesForDownloadMain.push_back({"news", true, {"news"}});
         }});

  PublishNews(bundleFolder, "new");
  // Drops what the first start asked for, so that only the restart is judged.
  requestedUrls.clear();
  Restart();

  std::erase_if(requestedUrls, [](const std::string& url) { return url.find("/bundles/") == url.npos; });
  // The manifest is always asked for and comes first, as its hashes tell what has changed. Only
  // "news" has a new hash; the other bundles come from the cache.
  EXPECT_THAT(requestedUrls, testing::ElementsAre(testing::EndsWith("/android"), testing::EndsWith("/news")));
  EXPECT_EQ(AssetBundleManager::Instance().GetAsset<TextAsset>("news", "headline")->text, "new");
  EXPECT_TRUE(AssetBundleManager::Instance().IsGirlFullLoaded(3));
}

TEST_F(StartTest, AChosenLanguageLasts) {
  Start();
  const Ref<Node> picker = Instantiate("Prefabs/UI/LanguageComboBox", Canvas());
  picker->sortingOrder = 2000;
  picker->Get<UILanguageComboBox>()->Init();
  driver.Tap("MainRect");
  driver.Tap("FullRect/Russian");

  // Quit and Boot in place of Restart, so that the text of the splash can be read before the
  // loading is over. It has to be Russian from the start, not only once the game has loaded.
  Quit();
  Boot();
  driver.WaitForText("Собираем чемодан");
  WaitUntilLoaded();
  EXPECT_EQ(Locale::Get("girl_3_name"), "Марина");

  ExpectError("Can't find localization for key no_such_key");
  Locale::Get("no_such_key");
}

TEST_F(StartTest, RegainedFocusFetchesTheProfileOnceTheGameHasLoaded) {
  Prepare();
  Boot();
  // Focus comes back while the configuration is still being fetched. No profile can be asked for
  // yet, so the list below holds that one request.
  Scene::Current().NotifyFocus(true);
  EXPECT_THAT(requestedUrls, testing::ElementsAre(testing::EndsWith("main_config.json")));
  WaitUntilLoaded();

  Backend().EditPlayer([](localserver::Player& player) { player.progress.crystals = 321; });
  // Nothing else syncs the client here, so the 321 crystals can only come from the fetch that this
  // sets off.
  Scene::Current().NotifyFocus(true);
  WaitForServer();
  EXPECT_EQ(MainData().HardCurrency(), 321);
}

TEST_F(StartTest, AResetAndARestartLeadToTheOpeningAgain) {
  Start({.sampleSave = "midgame"});
  // The game is started anew from the callback, once the reset is done. Waiting for the splash
  // first makes sure that the old run is over before the loading is awaited.
  Server().ResetProgress([] { MainInterface::Instance().ReInit(); });
  driver.WaitFor<UISplashScreenWindow>();
  WaitUntilLoaded();
  EXPECT_FALSE(StaticData::Data().Profile.IsFirstScenarioComplete);
  EXPECT_EQ(MainData().SelectedGirl()->Id, 3);
  ExpectInSync();
}

TEST_F(StartTest, AnEarlierActionsReplyDoesNotTakeQuestProgressBack) {
  constexpr int CANDY = 40, INCOME_QUEST = 52;
  Start({.sampleSave = "midgame"});
  // The order matters: the purchase is sent first, and the quest moves on while its reply is under
  // way. That reply knows nothing of the revenue yet, and taking its quest progress as it stands
  // would set the 1 back to 0.
  Server().PurchaseItem(CANDY, 1);
  Areas().Quests.UpdateQuestProgress(QuestGoalType::GetZoneRevenue, 1, std::nullopt);
  WaitForServer();
  EXPECT_EQ(FindById(StaticData::Data().Quests, INCOME_QUEST)->Goals.front()->CurrentProgress, 1);
  ExpectInSync();
}

TEST_F(StartTest, TheStoreAsksFirstAndDeliversBeforeItsCompletionNotice) {
  Start({.sampleSave = "midgame"});
  const std::string starterPack = FindById(StaticData::Data().ShopPacks, 1)->GooglePlayId;
  const int crystals = MainData().HardCurrency();
  const auto buy = [&](const char* button) {
    std::optional<std::pair<bool, int>> result;
    // The crystals are counted inside the callback, so a notice that came before the delivery
    // would show a gain of 0. The count is against the start of the test, not of this purchase.
    const auto onComplete = [&](bool isBought) { result = {isBought, MainData().HardCurrency() - crystals}; };
    HendariShopManager::Instance().Purchase(starterPack, {this, onComplete});
    driver.Wait(0.6f);
    CheckScreen("boot/store");
    driver.Tap(button);
    // The callback writes to a local variable, so the function must not return before it has run.
    driver.WaitUntil([&] { return result.has_value(); });
    return *result;
  };

  // Closing the question counts as an answer: the callback still comes, with false and no
  // crystals.
  EXPECT_EQ(buy("InformPopup/CloseButton"), std::pair(false, 0));
  // The fault is used up by one request, which lets the last purchase through.
  Backend().AddFault({localserver::FaultKind::Refuse, "store"});
  EXPECT_EQ(buy("InformPopup/ConfirmButton"), std::pair(false, 0));
  // A refused purchase leaves no mark in the settings; only the delivered one writes "true" under
  // the pack's id.
  EXPECT_FALSE(Service<Settings>().HasKey(starterPack));
  EXPECT_EQ(buy("InformPopup/ConfirmButton"), std::pair(true, 40));
  EXPECT_EQ(Service<Settings>().GetString(starterPack), "true");
}

}  // namespace
}  // namespace velmora
