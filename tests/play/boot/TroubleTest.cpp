// What the player sees when the network, the server or the version lets the game down.

#include "app/boot/MainInterface.h"
#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "localserver/game/Player.h"
#include "localserver/game/Progress.h"
#include "localserver/storage/SaveFile.h"
#include "server/NewServerManager.h"
#include "support/PlayTest.h"
#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

using localserver::Fault;
using localserver::FaultKind;

// Runs the game against a local server and breaks one thing at a time, then checks what the player
// sees, what was sent and where the balance ends up. Tests of the start call Prepare, set the
// trouble and then Boot, because loading begins with Boot; tests of a running game call Start and
// add the trouble afterwards. A fault or a held reply is matched by route name, so it has to be in
// place before the request it is meant for leaves. Notices are recognised by their localized text,
// looked up in the language in force at that moment.
class TroubleTest : public PlayTest {
 protected:
  void WaitForNotice(const char* key) { driver.WaitForText(Locale::Get(key)); }
  // Answers for the present moment, so it can also state that a notice is absent; WaitForNotice is
  // for one that is still to come.
  bool ShowsNotice(const char* key) { return driver.ShowsText(Locale::Get(key)); }

  void Look(std::string_view name) {
    driver.Wait(0.6f);
    CheckScreen(name);
  }

  /// The worst place for a notice to turn up.
  static void OpenAPopupAndLockTheInterface() {
    Popups().ShowPopup(UIpopupType::StandartPopup, StandartPopupInfo{.TitleText = "Busy"}, 9);
    // Nothing here releases the lock, so a test that goes on to tap a notice's button also shows
    // that the notice is usable in spite of it.
    UIManager::Instance().LockUI(true);
  }
};

TEST_F(TroubleTest, AStartWithoutANetworkWaitsForIt) {
  Prepare();
  Service<Http>().isReachable = false;
  Boot();
  // Two checks on timing: the notice is not up after 1.9 seconds, so a short wait for the network
  // passes silently, and the next wait shows that it does come.
  driver.Wait(1.9f);
  EXPECT_FALSE(ShowsNotice("check_internet_connection"));
  WaitForNotice("check_internet_connection");
  Look("boot/offline");

  // Closing is no way round the notice: it is still there afterwards, and up to this point no
  // request at all has been tried.
  driver.Tap("InformPopup/CloseButton");
  EXPECT_TRUE(ShowsNotice("check_internet_connection"));
  EXPECT_THAT(requestedUrls, testing::IsEmpty());

  // The network has to be back before the button is tapped, since the tap is what makes the start
  // go on.
  Service<Http>().isReachable = true;
  driver.Tap("InformPopup/ConfirmButton");
  WaitUntilLoaded();
}

TEST_F(TroubleTest, ActionsWaitOfflineBehindOnePopupThatNothingCovers) {
  Start({.sampleSave = "midgame"});
  OpenAPopupAndLockTheInterface();
  Service<Http>().isReachable = false;
  Server().SendEmail("first", "text");
  Server().SendEmail("second", "text");
  driver.Wait(1);
  // Both actions are held back and not tried and lost; after the tap below they leave in the order
  // in which they were made.
  EXPECT_THAT(Sent("send_email"), testing::IsEmpty());

  Service<Http>().isReachable = true;
  driver.Tap("InformPopup/ConfirmButton");
  WaitForServer();
  EXPECT_THAT(Sent("send_email"),
              testing::ElementsAre(testing::HasSubstr("first"), testing::HasSubstr("second")));
  // One tap was enough for two waiting actions. Had each raised its own popup, the second would
  // still be on the screen.
  EXPECT_FALSE(ShowsNotice("check_internet_connection"));
}

TEST_F(TroubleTest, TheTechnicalWorksSwitchHoldsTheStartUntilItIsOff) {
  ExpectError("Technical work in progress");
  Prepare({.editConfig = [](MainConfig& config) { config.isServerWorksInProgress = true; }});
  Boot();
  WaitForNotice("server_works_in_progress");
  Look("boot/technical_works");

  driver.Tap("TechWorksPopup/CloseButton");
  WaitForNotice("server_works_in_progress");
  // Exactly two requests so far, both for the configuration: while the switch is on, the start
  // gets no further than reading it again.
  EXPECT_THAT(requestedUrls,
              testing::ElementsAre(testing::EndsWith("/Configs/Production/VLHendari/1.0.0/main_config.json"),
                                   testing::EndsWith("main_config.json")));

  // Changed before the tap, so that the configuration read because of the tap already has the
  // switch off.
  Backend().EditConfig([](MainConfig& config) { config.isServerWorksInProgress = false; });
  driver.Tap("TechWorksPopup/ConfirmButton");
  WaitUntilLoaded();
}

TEST_F(TroubleTest, Status503DropsTheQueueAndRestartsTheGame) {
  Start({.sampleSave = "midgame"});
  OpenAPopupAndLockTheInterface();
  Backend().AddFault({FaultKind::Unavailable, "send_email"});
  int failures = 0;
  Server().SendEmail("struck", "text").OnFailure(this, [&] { ++failures; });
  // Waits behind the first action and does not reach the server, yet its failure callback has to
  // run as well, which makes two failures for one refused request.
  Server().SendEmail("dropped", "text").OnFailure(this, [&] { ++failures; });
  WaitForNotice("server_works_in_progress");
  EXPECT_EQ(failures, 2);

  driver.Tap("TechWorksPopup/ConfirmButton");
  EXPECT_TRUE(ShowsNotice("loading_profile"));
  WaitUntilLoaded();

  // Counts across the restart: "struck" went out once, and "dropped" was not sent by the new run
  // either.
  EXPECT_EQ(Sent("send_email").size(), 1u);
  // Start loaded the game once and the restart loaded it again, hence two records of each step.
  EXPECT_EQ(Reported("loading_bundles").size(), 2u);
  EXPECT_EQ(Reported("loading_complete").size(), 2u);
  // The lock set before the fault must not outlive the restart, or the reloaded game would not
  // react to the player.
  EXPECT_FALSE(UIManager::Instance().IsLocked());
  ExpectInSync();
}

TEST_F(TroubleTest, AnOutdatedClientOffersTheGamesPageOrQuits) {
  for (const bool confirms : {true, false}) {
    // The first pass sets the game up; the second closes the game left by the first, so that Boot
    // can start it anew.
    confirms ? Prepare() : Quit();
    Backend().RequireClientVersion("99.0.0");
    Boot();
    WaitForNotice("update_version");
    if (confirms) Look("boot/outdated");
    driver.Tap(confirms ? "InformPopup/ConfirmButton" : "InformPopup/CloseButton");
    driver.Wait(1);

    // Confirming leaves the game running and closing quits it: with confirms true, IsQuitting must
    // be false.
    EXPECT_EQ(engine->IsQuitting(), !confirms);
    EXPECT_THAT(openedUrls, testing::ElementsAre("https://example.org/games/velmora/play/"));
    // Whichever button is tapped, the start does not get past the version check.
    EXPECT_EQ(Server().Status, ServerManagerStatus::Inited);
  }
}

TEST_F(TroubleTest, EachFailedStepOffersTheRestartAndABadConfigurationOrVersionDoesNotStop) {
  ExpectError("Config wasn't loaded");
  ExpectError("HTTP status 500");
  ExpectError("Json parsing error");
  ExpectError("Can't parse and check client version");
  ExpectError("Not signed in");  // The nickname goes out even without a session.
  ExpectError("The profile has no player or zones");
  Prepare({.editConfig = [](MainConfig& config) { config.EnableErrorPopups = false; }});
  Backend().RequireClientVersion("");
  // The garbled configuration is kept out of the list below because it must not stop the start, so
  // no notice is awaited for it.
  Backend().AddFault({FaultKind::Garble, "config", 2});
  // Listed in the order in which the start meets them. A refused "version" ends the first attempt;
  // after the restart that step passes and "session" is refused, and so on. The two profile faults
  // strike on successive attempts.
  const std::vector<Fault> faults = {{FaultKind::Refuse, "version"},
                                     {FaultKind::Refuse, "session"},
                                     {FaultKind::InternalError, "content"},
                                     {FaultKind::Garble, "profile"},
                                     {FaultKind::Hollow, "profile"}};
  for (const Fault& fault : faults) Backend().AddFault(fault);

  Boot();
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.Route);
    WaitForNotice("server_connection_problem");
    driver.Tap("InformPopup/ConfirmButton");
  }
  WaitUntilLoaded();
  // Five attempts were cut short, and none of them may be reported as a completed load.
  EXPECT_EQ(Reported("loading_complete").size(), 1u);
}

TEST_F(TroubleTest, ManyFailedAttemptsAtTheConfigurationLeaveAFewOfTheirRecordsForTheSession) {
  ExpectError("Config wasn't loaded");
  constexpr int FAILURES = 20;
  constexpr std::size_t KEPT = 16;
  Prepare();
  Backend().AddFault({FaultKind::InternalError, "config", FAILURES});
  Boot();
  // The attempts are ever further apart, up to ten seconds.
  driver.WaitUntil([] { return MainInterface::Instance().HasArrived(); }, "the first screen", 200);
  WaitForServer();
  // The records that are kept belong to different steps, so the four names are added up before the
  // total is compared.
  const std::size_t posted = Reported("loading_load_config").size() +
                             Reported("loading_check_version").size() +
                             Reported("loading_connecting").size() + Reported("loading_get_profile").size();
  EXPECT_EQ(posted, KEPT);
  // The profile comes after the 20 failures. If the oldest 16 records were the ones kept, there
  // would be no room for it.
  EXPECT_EQ(Reported("loading_get_profile").size(), 1u) << "The newest are kept";
}

TEST_F(TroubleTest, ABurstOfFailedRequestsShowsOneErrorInItsOwnWords) {
  ExpectError(" Response = Internal error");
  Start({.sampleSave = "midgame"});
  Backend().AddFault({FaultKind::InternalError, "send_email", 3});
  for (const char* subject : {"one", "two", "three"}) Server().SendEmail(subject, "text");
  WaitForServer();
  EXPECT_TRUE(driver.ShowsText(Format(Locale::Get("error_http_description"), "HTTP status 500")));
  Look("boot/server_error");
  // A single tap has to clear the screen although three requests failed; a popup per failure would
  // leave another one showing a second later.
  driver.Tap("InformPopup/ConfirmButton");
  driver.Wait(1);
  EXPECT_FALSE(driver.IsShown("InformPopup")) << "The others are only logged";
}

TEST_F(TroubleTest, AnAccountLostWithItsCopyIsNamedToThePlayer) {
  ExpectError("account.json is damaged");
  Start();
  Quit();
  // The account and its copy are both cut off in mid-JSON, so neither can stand in for the other.
  for (const char* file : {"account.json", "account.previous.json"})
    WriteFileAtomically(options.dataFolder / file, "{\"login\":");
  Boot();
  driver.WaitForText("is damaged");
  EXPECT_TRUE(driver.ShowsText((options.dataFolder / "account.json").string()));
  Look("boot/account_damaged");
}

TEST_F(TroubleTest, AnEmptiedSaveIsTakenFromItsCopyAndThePlayerIsToldInEachLanguage) {
  Start({.sampleSave = "midgame"});
  // A mark to tell the restored save by: the sample save has 200 crystals, so 321 can only come
  // from the copy made after this edit.
  Backend().EditPlayer([](localserver::Player& player) { player.progress.crystals = 321; });
  Quit([&] { std::filesystem::resize_file(options.dataFolder / "progress.sqlite", 0); });
  Boot();
  WaitUntilLoaded();
  WaitForNotice("save_restored");
  EXPECT_EQ(MainData().HardCurrency(), 321);
  Look("boot/save_restored");
  driver.Tap("InformPopup/ConfirmButton");
  ExpectInSync();

  for (LocalizationLanguage language :
       {LocalizationLanguage::Russian, LocalizationLanguage::Japanese, LocalizationLanguage::Chinese}) {
    Locale::Change(language);
    // The game tells of the restored save by itself just once, so for the other languages the
    // notice is raised by hand.
    Areas().Ui.ShowNotice({.titleKey = "warning", .descriptionKey = "save_restored"});
    Look(Format("boot/save_restored_{0}", int(language)));
    driver.Tap("InformPopup/ConfirmButton");
  }
  // ShowsNotice looks for text in the current language, so the language is put back before the
  // check that the notice does not return.
  Locale::Change(LocalizationLanguage::English);
  Restart();
  EXPECT_FALSE(ShowsNotice("save_restored")) << "Told once";
}

TEST_F(TroubleTest, ASaveLostWithItsCopyIsNamedToThePlayerAndNothingIsWritten) {
  ExpectError("Cannot use the saved progress");
  Start();
  const std::filesystem::path save = options.dataFolder / "progress.sqlite";
  const std::filesystem::path copy = localserver::SaveFile::CopyOf(save);
  // Stays empty if Quit does not throw, and the comparison below then fails.
  std::string told;
  try {
    // The exception comes out of Quit itself, once its callback has spoiled both files, so no Boot
    // is needed to see it.
    Quit([&] {
      std::filesystem::remove(save);
      WriteFileAtomically(copy, "not a save");
    });
  } catch (const std::runtime_error& error) {
    told = error.what();
  }
  EXPECT_EQ(told, Locale::Get("save_damaged", save.string()));
  EXPECT_FALSE(std::filesystem::exists(save)) << "A new game in its place would hide the loss";
  EXPECT_EQ(ReadFile(copy), "not a save");
}

TEST_F(TroubleTest, AnOvertakenReplyDoesNotTakeALaterPurchaseBack) {
  Start({.sampleSave = "midgame"});
  for (const std::string_view late : {"api/profile", "send_email"}) {
    SCOPED_TRACE(late);
    const int crystals = MainData().HardCurrency();
    // Five seconds is longer than the three for which a slow action holds the queue, so the
    // purchase is sent and answered before this reply arrives.
    Service<Http>().HoldNextReply(std::string(late), 5);
    late == "send_email" ? Server().SendEmail("slow", "text") : Server().GetProfile();
    Server().RollGatcha(1, true);
    WaitForServer();
    // The late reply still carries the old balance. Had it been applied, the crystals would be
    // back at the number read before the roll.
    EXPECT_NE(MainData().HardCurrency(), crystals);
    ExpectInSync();
  }
}

TEST_F(TroubleTest, ALateReplyDoesNotUndoALaterPurchaseWhoseReplyIsIgnored) {
  Start({.sampleSave = "midgame"});
  // Its profile is from before the upgrade, which the queue sends after three seconds, and which is answered
  // after it.
  Service<Http>().HoldNextReply("update_rate_us_show_time", 3.5f);
  // Counted from the first request: the upgrade leaves at about 3 seconds, the old profile arrives
  // at 3.5 and the upgrade's own reply at about 5. For that second and a half the old balance
  // could overwrite the new one.
  Service<Http>().HoldNextReply("upgrade_user_skill", 2);
  Server().ChangeShowRateUs(true);
  driver.Tap("ProfileTab");
  driver.Tap("SkillsTab");
  driver.Tap("Skill[0]/BuyButton");
  // Read straight after the tap, before any reply, so this is the price as the client itself took
  // it off.
  const int cash = MainData().SoftCurrency();
  WaitForServer();
  driver.Wait(1);
  EXPECT_EQ(MainData().SoftCurrency(), cash);
  EXPECT_EQ(MainData().SoftCurrency(), Backend().SavedProgress().cash);
}

TEST_F(TroubleTest, AProfileAskedForJustBeforeAPurchaseDoesNotTakeItBack) {
  Start({.sampleSave = "midgame"});
  driver.Tap("ProfileTab");
  driver.Tap("SkillsTab");
  // The purchase leaves after the profile's request, and is answered after its reply.
  Service<Http>().HoldNextReply("api/profile", 0.2f);
  // The old profile arrives after 0.2 seconds and the purchase is confirmed after one, so the
  // profile lands while the purchase is still open.
  Service<Http>().HoldNextReply("upgrade_user_skill", 1);
  Server().GetProfile();
  driver.Tap("Skill[0]/BuyButton");
  const int cash = MainData().SoftCurrency();
  WaitForServer();
  EXPECT_EQ(MainData().SoftCurrency(), cash);
  EXPECT_EQ(MainData().SoftCurrency(), Backend().SavedProgress().cash);
}

TEST_F(TroubleTest, AProfileOvertakenByActionsStillWaitingIsAskedForOnceAfterThem) {
  Start({.sampleSave = "midgame"});
  int profiles = 0;
  // Added after Start, so the profile fetched while loading is not counted.
  Service<Http>().OnSend.Add(this, [&](const std::string& url, const std::string&) {
    if (url.find("/api/profile/") != std::string::npos) ++profiles;
  });
  // The second waits in the queue behind the slow first while the profile comes and goes.
  Service<Http>().HoldNextReply("send_email", 2);
  Server().SendEmail("first", "text");
  Server().SendEmail("second", "text");
  Server().GetProfile();
  driver.WaitUntil([&] { return profiles >= 2; }, "the profile to be asked for again");
  WaitForServer();
  // Leaves time for a third request, which would mean that the profile is asked for over and over.
  driver.Wait(1);
  EXPECT_EQ(profiles, 2);
  EXPECT_EQ(Sent("send_email").size(), 2u);
  ExpectInSync();
}

TEST_F(TroubleTest, ASlowReplyShowsTheSpinnerAndHoldsTheQueueForThreeSecondsAtMost) {
  Start({.sampleSave = "midgame"});
  Service<Http>().HoldNextReply("send_email", 5);
  std::vector<int> answered;
  Server().SendEmail("slow", "text", {this, [&] { answered.push_back(1); }});
  Server().SendEmail("next", "text", {this, [&] { answered.push_back(2); }});

  driver.Wait(1.9f);
  EXPECT_EQ(Sent("send_email").size(), 1u);
  EXPECT_TRUE(driver.IsShown("ServerWaiting"));
  // 1.9 and 1.2 seconds make 3.1, just past the three for which the slow reply may hold the queue.
  driver.Wait(1.2f);
  EXPECT_EQ(Sent("send_email").size(), 2u);

  WaitForServer();
  // The second is answered soon after it leaves at three seconds, the first only at five. A late
  // reply still runs its callback.
  EXPECT_THAT(answered, testing::ElementsAre(2, 1));
  EXPECT_FALSE(driver.IsShown("ServerWaiting"));
}

}  // namespace
}  // namespace velmora
