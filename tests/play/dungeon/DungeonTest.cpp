/*
 * Plays the island event against the local server, from its intro comics through its levels to the
 * last prize, and checks what the player sees, what is sent and what is reported. Most tests begin
 * with StartReady, in the town with the event not yet touched by the fixture, or with StartOnIsle,
 * which adds levels already won and walks onto the map. EndEvent changes the player on the server
 * in mid-play and syncs, so that a test can choose the moment at which the game learns of it.
 * Screens are compared by name, and the tall and translated variants build their names from the
 * same stem.
 */
#include <regex>

#include <gmock/gmock.h>

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/base/EnumName.h"
#include "engine/platform/Http.h"
#include "engine/scene/Screen.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "events/dungeon/DungeonRules.h"
#include "localserver/game/Player.h"
#include "support/MatchBot.h"
#include "support/PlayTest.h"
#include "support/ReplyTroubles.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

using localserver::HappeningKind;
using localserver::Player;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The same number serves as the id of three happenings that are ended below: the dungeon itself,
// the league's puzzle event and the loan of a girl. It is also the key of the dungeon's progress.
constexpr int EVENT = 1;
// Ids of items, used as keys into the player's items. At the rope bridge the map pays towards part
// 1 of the first level and the rope pays for part 2.
constexpr int ISLAND_MAP = 31;
constexpr int ROPE = 32;
// The request that pays for one part of a locked level. It carries is_force false when items pay
// and true when crystals do.
constexpr char UNLOCK[] = "unlock_dungeon_level_part";

class DungeonTest : public PlayTest {
 protected:
  // Starts in the town with the event's button showing and no popup over it. The edit runs last,
  // after the league has been ended, so what it sets is what the game starts with.
  void StartReady(std::function<void(Player&)> edit = {}) {
    Start({.sampleSave = "events", .editPlayer = [edit](Player& player) {
             // The league's news would come up between any two taps.
             player.End(HappeningKind::PuzzleEvent, EVENT);
             // The default edit is an empty function, and calling one of those throws.
             if (edit) edit(player);
           }});
    // The wait comes first so that the hub is up, with the popups it opens, before they are
    // hidden.
    driver.WaitFor("DungeonEventButton");
    Popups().HideAll();
  }

  // Starts on the map with levels 1 to levelsWon won; 0 leaves the list empty but still counts as
  // entered. The places used below hold three levels each, so 12 opens the first level of the rope
  // bridge, while 10 leaves that bridge locked.
  void StartOnIsle(int levelsWon, std::function<void(Player&)> edit = {}) {
    StartReady([=](Player& player) {
      localserver::DungeonProgress& reached = player.progress.dungeons[EVENT];
      // An event that is not entered yet would play its intro here instead of showing the map.
      reached.entered = true;
      for (int level = 1; level <= levelsWon; ++level) reached.completed_levels.push_back(level);
      if (edit) edit(player);
    });
    EnterIsle();
    // Lets the map come to rest at the place reached. Tests that want its top call EnterIsle and
    // step just twice.
    driver.Wait(3.2f);
  }

  // Works from the town alone: on the isle the same button switches back to the town and opens no
  // popup. It returns without waiting for the map or the intro, so the caller decides how long to
  // wait.
  void EnterIsle() {
    driver.Tap("DungeonEventButton");
    driver.Tap("DungeonEventPopup/ConfirmButton");
  }

  /// Taps until no comics is left.
  void ReadComics() {
    // Without this wait the loop would find no comics yet, end at once and let the test run ahead
    // of the intro.
    driver.WaitFor<UIComicsElement>();
    for (int taps = 0; driver.Find<UIComicsElement>(); ++taps) {
      // Ends a comics that does not close after 60 taps. The assertion leaves this helper but not
      // the test that called it.
      ASSERT_LT(taps, 60);
      driver.TapAt({540, 960});
    }
  }

  /// Closes what lies over the map, and gives the names of the chests and the girls among it.
  std::vector<std::string> TakeRewards() {
    std::vector<std::string> names;
    // Closing one popup can bring a request and then another popup, so the server is awaited
    // before the first look and again after each Back. The loop stops at weight 1, which leaves
    // the popup of a place open for the next card.
    for (WaitForServer(); Popups().MaxPopupWeight() > 1; WaitForServer()) {
      driver.Wait(0.5f);
      for (const char* name : {"ChestText", "NewGirlText"}) {
        // The names are read before Back closes the popup and keep the order in which they came. A
        // popup with neither text, such as that of a photo, is closed without being noted.
        if (driver.IsShown(name)) names.push_back(driver.TextOf(name));
      }
      driver.Back();
    }
    return names;
  }

  /// What the card of a level promises, as its popup will name it.
  static std::vector<std::string> PrizeOfLevel(int order) {
    // The order of the checks matters. Level 24 divides by three and would promise a golden chest
    // if the girls were not handled first, and 22 does not divide and would promise nothing. So 9
    // gives a bronze chest, 12 a silver one, 21 a golden one and 20 none.
    if (order >= 23)
      return {Locale::Get("new_girl_title", Locale::Get(order == 23 ? "girl_10_name" : "girl_11_name"))};
    if (order == 22) return {"Epic chest"};
    if (order % 3 != 0) return {};
    return {order <= 9 ? "Bronze chest" : order <= 18 ? "Silver chest" : "Golden chest"};
  }

  // Compares the current screen once more at the greatest height. It puts back the least height,
  // not the one it found, so a test that runs on a tall screen of its own would lose that height
  // here.
  void CheckTall(std::string_view name) {
    Screen::SetHeight(Screen::MAX_HEIGHT);
    driver.Step(2);
    CheckScreen(Format("{0}_tall", name));
    Screen::SetHeight(Screen::MIN_HEIGHT);
    driver.Step(2);
  }

  // Ends the event behind the game's back and lets the sync bring the news. The two steps give the
  // screen time to react, and the callers then check a map, a card, a match or an intro that was
  // open at that moment.
  void EndEvent() {
    Backend().EditPlayer([](Player& player) { player.End(HappeningKind::Dungeon, EVENT); });
    Sync();
    driver.Step(2);
  }

  // Opens the screen afresh in each language, since the popups are hidden after the change. So
  // open has to work with no popup showing, beginning again from the map or the town.
  void CheckInEveryLanguage(std::string_view name, const std::function<void()>& open) {
    using enum LocalizationLanguage;
    // English comes last on purpose: the tall picture and the texts that callers wait for
    // afterwards are English.
    for (const LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
      Locale::Change(language);
      Popups().HideAll();
      open();
      driver.Wait(0.4f);
      CheckScreen(Format("dungeon_{0}_{1}", name, EnumName(language)));
    }
    CheckTall(Format("dungeon_{0}", name));
  }

  bool IsOnIsle() const { return driver.IsShown("DungeonMap"); }
  // Counts from 0, while ZoneOrder counts from 1: the first level of a place has the card 0.
  static std::string Card(int index) { return Format("DungeonEventZonePopup/Level[{0}]", index); }
};

// Wins the levels one after another, paying for the parts of the locked ones, and compares the
// prizes shown after each with PrizeOfLevel.
TEST_F(DungeonTest, ItIsPlayedFromTheIntroToTheLastLevel) {
  StartReady([](Player& player) {
    // Enough of both means that each part can be paid for, in items where they suffice and in
    // crystals elsewhere.
    player.progress.crystals = 1000;
    player.progress.gallery_size = 50;
    player.progress.items[ISLAND_MAP] = 10;
  });
  EnterIsle();
  driver.Wait(5);
  CheckScreen("dungeon_foreword");
  CheckTall("dungeon_foreword");
  // Opening the intro must not start the event yet: the request goes out once the comics have been
  // read.
  EXPECT_THAT(Sent("start_dungeon_event"), IsEmpty());
  // The intro comes as two runs of comics. The first call ends in the gap between them, and the
  // second waits for the other run to appear.
  ReadComics();
  ReadComics();
  EXPECT_THAT(Sent("start_dungeon_event"), SizeIs(1));
  EXPECT_THAT(Reported("start_intro"), SizeIs(1));
  EXPECT_THAT(Reported("complete_intro"), SizeIs(1));
  driver.Wait(3);
  CheckScreen("dungeon_map_start");
  // The first place is opened by hand, as the loop expects its popup to be there already.
  driver.Tap("Jetty/Place");

  for (const auto& [id, level] : FirstDungeonEvent()->Levels) {
    SCOPED_TRACE(id);
    // After a match the popup of the next level's place opens by itself.
    driver.Tap(Card(level->ZoneOrder - 1) + "/Button");
    // A locked level leads from its card to a popup with its parts and a start button of its own,
    // while an open one starts straight from the card.
    if (level->State == DungeonLevelState::Locked) {
      for (size_t part = 0; part < level->UnlockConditions.size(); ++part) {
        const std::string row = Format("ItemToUnlock[{0}]/", part);
        // The button for crystals shows where the items do not suffice; otherwise the part is paid
        // for in items.
        driver.Tap(row + (driver.IsShown(row + "BuyStateButton") ? "BuyStateButton" : "UnlockItemButton"));
        // Settles each payment before the next tap, because the match cannot be started while a
        // part is unpaid.
        WaitForServer();
      }
      driver.Tap("StartMatchButton");
    }
    MatchBot(driver).Win();
    driver.WaitFor<UIComicsElement>();
    if (id == 2) {
      driver.Wait(0.6f);
      driver.TapAt({540, 960});
      driver.Wait(0.3f);
      CheckScreen("dungeon_comics_chapter");
      CheckTall("dungeon_comics_chapter");
    }
    ReadComics();
    // TakeRewards would close the photo's popup without noting it, so its text is awaited here,
    // before the popups are cleared.
    if (id == 3) driver.WaitForText(Locale::Get("new_photo"));
    EXPECT_EQ(TakeRewards(), PrizeOfLevel(level->GlobalOrder));
    // The level is the game's own record, looked at before the match and again after it, so a
    // change of state shows here without another lookup.
    ASSERT_EQ(level->State, DungeonLevelState::Completed);
  }

  // With the last level won the event is over for the player: the map gives way to the town and
  // the button goes too.
  driver.Step(2);
  EXPECT_FALSE(IsOnIsle());
  EXPECT_FALSE(driver.IsShown("DungeonEventButton"));
  const StaticData& data = StaticData::Data();
  for (const int girl : {10, 11}) EXPECT_NE(FindById(data.Girls, girl)->State, GirlState::Locked) << girl;
  for (int photo = 9001; photo <= 9008; ++photo) EXPECT_TRUE(FindById(data.Photos, photo)->IsOpen) << photo;
  // By PrizeOfLevel these are seven chests for levels 3 to 21, the epic chest of 22 and the two
  // girls of 23 and 24, ten in all.
  EXPECT_THAT(Sent("take_reward"), SizeIs(10));
  EXPECT_TRUE(Backend().SavedProgress().pending_rewards.empty());
  ExpectInSync();
}

TEST_F(DungeonTest, TheButtonAndTheBackKeySwitchMaps) {
  StartOnIsle(10);
  CheckScreen("dungeon_map");
  EXPECT_EQ(driver.TextOf("DungeonEventButton"), "Town");
  // With ten levels won the pine wood is the place in play, and the map has come to rest with it
  // at this height. The bridge that follows is still closed.
  EXPECT_NEAR(Driver::CenterOf(*driver.Find("PineWood/Place")).y, 920, 1);
  EXPECT_FALSE(driver.IsShown("PineWood/Lock"));
  driver.Tap("RopeBridge/Place");
  driver.WaitForText("Finish the previous place first");
  EXPECT_FALSE(Popups().CurrentPopup());

  driver.Back();
  driver.Back();
  EXPECT_FALSE(IsOnIsle());
  CheckScreen("dungeon_button");
  EXPECT_EQ(driver.TextOf("DungeonEventButton"), "Isle");
  EnterIsle();
  // Two steps are too few for the map to travel to the place reached, so this picture shows its
  // top, with the lighthouse and the pins of its two girls.
  driver.Step(2);
  CheckScreen("dungeon_map_top");
  EXPECT_THAT(driver.FindAll("Lighthouse/GirlPin"), SizeIs(2));
  driver.Tap("DungeonEventButton");
  EXPECT_FALSE(IsOnIsle());
  WaitForServer();
  // Four switches are made: onto the isle twice, back once by key and once by the button.
  EXPECT_THAT(Reported("switch_map"), ElementsAre(HasSubstr("MainMap"), HasSubstr("DrovikEventMap"),
                                                  HasSubstr("MainMap"), HasSubstr("DrovikEventMap")));
}

// Pays one part in items and the other in crystals bought on the way, then loses the match to see
// that the level stays open.
TEST_F(DungeonTest, PartsArePaidOnceInItemsOrInCrystalsFromTheShop) {
  StartOnIsle(12, [](Player& player) {
    player.progress.crystals = 5;
    player.progress.items[ISLAND_MAP] = 1;
    player.progress.items[ROPE] = 1;
  });
  driver.Tap("RopeBridge/Place");
  driver.Tap(Card(0) + "/Button");
  // Holds the reply for a second, so that the second tap falls while the first payment is still
  // under way. Just one request may come of the two taps.
  Service<Http>().HoldNextReply("", 1);
  driver.Tap("ItemToUnlock[1]/UnlockItemButton");
  driver.Tap("ItemToUnlock[1]/UnlockItemButton");
  WaitForServer();
  EXPECT_THAT(Sent(UNLOCK),
              ElementsAre(AllOf(HasSubstr(R"("part_id":2)"), HasSubstr(R"("is_force":false)"))));
  // Part 1 is still unpaid, so the start button must send nothing.
  driver.Tap("StartMatchButton");
  EXPECT_THAT(Sent("start_dungeon_event_game"), IsEmpty());

  // The part costs 6 crystals and the player has 5, so the toast names 1 as missing. Once a pack
  // is bought, the payment goes out by itself with no further tap on this button.
  driver.Tap("ItemToUnlock[0]/BuyStateButton");
  WaitForToastSeen(Locale::Get("not_enough_crystalls_description", 1));
  driver.Tap("CrystalsPanel/Pack[0]");
  driver.Tap("InformPopup/ConfirmButton");
  driver.WaitUntil([this] { return Sent(UNLOCK).size() == 2; });
  WaitForServer();
  EXPECT_THAT(Sent(UNLOCK)[1], HasSubstr(R"("is_force":true)"));
  EXPECT_FALSE(driver.IsShown("InfoPanel/Mist"));
  ExpectInSync();

  driver.Tap("StartMatchButton");
  // Long enough for the hub's window to be dropped, as in any real match.
  driver.Wait(20);
  MatchBot(driver).Lose();
  driver.WaitFor(Card(0));
  // A lost match costs none of the parts paid: the card offers the start again.
  EXPECT_EQ(driver.TextOf(Card(0) + "/Button"), "START");
}

// Buys the same part again under each trouble of the reply, and checks that crystals, parts and
// the game's own count agree with the server afterwards.
TEST_F(DungeonTest, APartBoughtWithCrystalsEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  StartOnIsle(12);
  const auto partsPaid = [this] {
    // The named copy is sure to live as long as the loop that walks its parts.
    const localserver::Progress saved = Backend().SavedProgress();
    size_t paid = 0;
    for (const auto& [level, parts] : saved.dungeons.at(EVENT).paid_parts) paid += parts.size();
    return paid;
  };
  AllowError(SERVER_FAILURE_ERROR);
  // Each entry names a trouble, the number of times the request is then expected to go out, and
  // whether the payment stands in the end.
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // Puts the account back before each round: 100 crystals to measure against, no part paid so
    // that it can be bought again, and no maps so that the button for crystals shows.
    Backend().EditPlayer([](Player& player) {
      player.progress.crystals = 100;
      player.progress.items[ISLAND_MAP] = 0;
      player.progress.dungeons[EVENT].paid_parts.clear();
    });
    Sync();
    driver.Tap("RopeBridge/Place");
    driver.Tap(Card(0) + "/Button");
    // Sent goes on counting over the whole test, so each round compares the growth.
    const size_t sentBefore = Sent(UNLOCK).size();
    trouble(Backend(), UNLOCK);
    driver.Tap("ItemToUnlock[0]/BuyStateButton");
    WaitForServer();
    // A fault that was not used up would strike the requests of the next round.
    Backend().ClearFaults();
    EXPECT_EQ(Sent(UNLOCK).size() - sentBefore, sendings);
    // The crystals spent and the part gained have to go together: 100 left and no part, or fewer
    // and exactly one.
    EXPECT_EQ(Backend().SavedProgress().crystals < 100, isPaid);
    EXPECT_EQ(partsPaid(), isPaid ? 1u : 0u);
    EXPECT_EQ(MainData().HardCurrency(), Backend().SavedProgress().crystals);
    ExpectInSync();
    Popups().HideAll();
    driver.Step();
  }
}

// The popup of the place outlasts the map beneath it. A tap on its card then has to explain that
// the event is over, send no start and close the popup.
TEST_F(DungeonTest, AnEventThatEndsOnItsMapLeadsBackAndItsCardsSaySoAndClose) {
  StartOnIsle(0);
  driver.Tap("Jetty/Place");
  EndEvent();
  EXPECT_FALSE(IsOnIsle());
  EXPECT_FALSE(driver.IsShown("DungeonEventButton"));
  driver.Tap(Card(0) + "/Button");
  driver.WaitForText(Locale::Get("dungeon_event_over"));
  WaitForServer();
  EXPECT_THAT(Sent("start_dungeon_event_game"), IsEmpty());
  EXPECT_FALSE(Popups().IsCurrentPopup(UIpopupType::DungeonEventZonePopup));
}

TEST_F(DungeonTest, AnEventThatEndsDuringItsMatchLeadsToTheTown) {
  StartOnIsle(0);
  driver.Tap("Jetty/Place");
  driver.Tap(Card(0) + "/Button");
  MatchBot bot(driver);
  // Makes sure that the match is under way before the event ends, since an end before the start
  // would be the case tested above.
  bot.WaitForTurn();
  EndEvent();
  bot.Win();
  driver.Tap("InformPopup/ConfirmButton");
  driver.WaitFor("TownMap");
  // The win is not sent, as there is no event left to take it; the player gets a message to
  // confirm and then the town.
  EXPECT_THAT(Sent("complete_dungeon_event_game"), IsEmpty());
  EXPECT_FALSE(driver.IsShown("DungeonEventZonePopup"));
}

TEST_F(DungeonTest, AHubThatComesUpOnTheIsleOfAnEndedEventShowsTheTown) {
  StartOnIsle(0);
  driver.Tap("Jetty/Place");
  driver.Tap(Card(0) + "/Button");
  MatchBot(driver).Lose();
  // The result of the lost match has to be sent and answered while the event still runs. Its end
  // then falls into the short time before the hub is back.
  driver.WaitUntil([this] { return !Sent("complete_dungeon_event_game").empty(); });
  WaitForServer();
  EndEvent();
  // Proves that the moment was met: with the hub already up, the test would check something else.
  ASSERT_FALSE(driver.IsShown("MainMenuScreen"));
  driver.WaitFor("TownMap");
  EXPECT_FALSE(driver.IsShown("DungeonEventZonePopup"));
}

// The end arrives while the intro is on the screen. Reading on to the last page must neither start
// the event nor show the isle.
TEST_F(DungeonTest, AnEventThatEndsDuringItsIntroIsNotStarted) {
  StartReady();
  EnterIsle();
  EndEvent();
  ReadComics();
  WaitForServer();
  EXPECT_THAT(Sent("start_dungeon_event"), IsEmpty());
  EXPECT_FALSE(IsOnIsle());
}

TEST_F(DungeonTest, TheIntroSkipsComicsThatAreMissing) {
  StartReady();
  for (const char* id : {"de_comics_intro_text", "de_comics_intro_2", "de_comics_intro_final"}) {
    // A bare node in place of the template has no comics element on it, which stands for a missing
    // comics. Each of the three is expected to be reported by its id.
    Service<TemplateLibrary>().Define(ResourceManager::Instance().GetResource<TemplateAsset>(id)->name,
                                      "<node/>");
    ExpectError(id);
  }
  EnterIsle();
  EXPECT_THAT(Sent("start_dungeon_event"), IsEmpty());
  // One call is enough here, because the intro passes over the three and goes on with what it has
  // left.
  ReadComics();
  driver.Wait(3);
  EXPECT_FALSE(driver.Find<UIComicsElement>());
  EXPECT_TRUE(IsOnIsle());
  EXPECT_TRUE(RunningDungeonEvent());
  EXPECT_THAT(Reported("complete_intro"), SizeIs(1));
}

// The server refuses the first start, so the intro does not count as completed and the player is
// back in the town. The second try plays the intro again.
TEST_F(DungeonTest, AStartThatFailsLeadsBackToTownAndCanBeTriedAgain) {
  StartReady();
  Backend().AddFault({localserver::FaultKind::Refuse, "start_dungeon_event"});
  EnterIsle();
  ReadComics();
  WaitForServer();
  EXPECT_FALSE(IsOnIsle());
  EXPECT_THAT(Reported("complete_intro"), IsEmpty());

  Popups().HideAll();
  EnterIsle();
  // The condition itself taps, once for each time it is asked, so the test need not know how many
  // pages or runs of comics lie before the start.
  driver.WaitUntil([this] {
    driver.TapAt({540, 960});
    return RunningDungeonEvent() != nullptr;
  });
  EXPECT_TRUE(IsOnIsle());
}

TEST_F(DungeonTest, TheAnnouncementLeadsOntoAnIsleWhoseBundleComesLate) {
  // Prepare and Boot are called apart, so that the reply to the download can be held before the
  // game asks for it.
  Prepare({.sampleSave = "events",
           .editPlayer =
               [](Player& player) {
                 player.End(HappeningKind::PuzzleEvent, EVENT);
                 player.End(HappeningKind::BorrowGirl, EVENT);
                 player.progress.dungeons[EVENT].entered = true;
               },
           .hasAnnouncements = true});
  Service<Http>().HoldNextReply("dungeon_1", 12);
  // The map opens before its pictures have come, so errors about these two are let through.
  AllowError("dungeon_1_atlas");
  AllowError("dungeon_event_map_0");
  Boot();
  WaitUntilLoaded();
  while (Popups().CurrentPopup() && !Popups().IsCurrentPopup(UIpopupType::DungeonEventPopup)) driver.Back();
  driver.Tap("DungeonEventPopup/ConfirmButton");
  Popups().HideAll();
  driver.Wait(3.2f);
  // While the bundle is missing the button stays away, and it comes back once the download is
  // done.
  EXPECT_FALSE(driver.IsShown("DungeonEventButton"));
  CheckScreen("dungeon_late_map");
  driver.WaitFor("DungeonEventButton", 12);
  EXPECT_TRUE(driver.Find("DungeonMap/Tile")->Get<Image>()->GetSprite());
  // The slow download is reported, with its seconds.
  EXPECT_EQ(Reported("start_event_bundle").size(), 1u);
  const auto completed = Reported("complete_event_bundle");
  ASSERT_EQ(completed.size(), 1u);
  // The match points into completed[0], so that string has to live as long as the duration is read
  // from it.
  std::smatch duration;
  ASSERT_TRUE(std::regex_search(completed[0], duration, std::regex(R"re("duration":"([0-9.]+)")re")))
      << completed[0];
  // The first group holds the seconds without their quotes, near the 12 for which the reply was
  // held.
  EXPECT_NEAR(std::stod(duration[1]), 12, 0.2);
}

TEST_F(DungeonTest, ASlowDownloadOfAnEventThatTheContentLacksIsReportedWithoutATitle) {
  StartReady();
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  // The bundle came with the start; without unloading it there would be no download to be slow.
  bundles.TryUnloadDungeonEvent(EVENT);
  // Takes away the record in which the title would be found, so the reports must carry null and
  // not fail.
  StaticData::Data().DungeonEvents.erase(EVENT);
  Service<Http>().HoldNextReply("dungeon_1", 2);
  bundles.TryLoadDungeonEvent(EVENT);
  // The limit of 4 seconds leaves room for the 2 for which the reply is held.
  driver.WaitUntil([&] { return bundles.IsDungeonEventBundlesLoaded(EVENT); }, "the isle's bundles", 4);
  for (const char* kind : {"start_event_bundle", "complete_event_bundle"}) {
    EXPECT_THAT(Reported(kind), ElementsAre(HasSubstr(R"("title":null)"))) << kind;
  }
}

TEST_F(DungeonTest, TheIsleFillsATallScreenAtBothEnds) {
  // The height is set before the start, so that the map is laid out for the tall screen from the
  // beginning.
  Screen::SetHeight(Screen::MAX_HEIGHT);
  StartOnIsle(0);
  CheckScreen("dungeon_map_start_tall");
  driver.Back();
  EnterIsle();
  driver.Step(2);
  CheckScreen("dungeon_map_top_tall");
}

TEST_F(DungeonTest, ItsPopupsFitInEveryLanguage) {
  // With 19 levels won the tower shows one card of each kind: 19 is won, 20 has parts to pay for,
  // and 21 carries the golden chest.
  StartOnIsle(19);
  CheckInEveryLanguage("levels", [this] { driver.Tap("RuinedTower/Place"); });
  driver.Tap(Card(0) + "/Button");
  driver.WaitForText("You have already won this level");
  driver.Tap(Card(2) + "/ChestRewardButton");
  driver.WaitForText("A gold chest");
  driver.TapAt({20, 960});
  // Gives the bubble and the messages time to go, so that they are not in the next pictures.
  driver.Wait(3);
  CheckInEveryLanguage("parts", [this] {
    driver.Tap("RuinedTower/Place");
    driver.Tap(Card(1) + "/Button");
  });
  // Leads back to the town, because there the button opens the event's popup, while on the isle it
  // would switch maps.
  driver.Back();
  driver.Back();
  CheckInEveryLanguage("popup", [this] { driver.Tap("DungeonEventButton"); });
}

TEST_F(DungeonTest, EveryPageOfTheComicsFitsAndOneIsKeptInTheGallery) {
  // Empties the gallery but for one photo, so that the first thumbnail opened below can be no
  // other.
  Start({.sampleSave = "midgame", .editPlayer = [](Player& player) {
           player.progress.photos.clear();
           player.progress.favorite_photos.clear();
           player.GivePhoto(9008);
         }});
  for (const char* page : {"intro_1", "intro_2", "intro_final", "1", "2", "3", "4", "5", "6", "7", "8"}) {
    // Makes each page directly from its template, with no event running, and the high sorting
    // order puts it above the rest of the screen.
    const auto comics =
        Instantiate<UIComicsElement>(Format("de_comics_{0}", page), UIManager::Instance().GetNode());
    comics->GetNode().sortingOrder = 1000;
    comics->SetForPhoto();
    using enum LocalizationLanguage;
    // English is last again, since the gallery is checked in it below. Problems of layout are
    // looked for in all four languages, while pictures are taken in two.
    for (const LocalizationLanguage language : {Japanese, Chinese, Russian, English}) {
      Locale::Change(language);
      driver.Step();
      EXPECT_THAT(driver.Problems(), IsEmpty()) << page;
      if (language == Russian || language == English) {
        driver.Screenshot(Format("comics_{0}_{1}", page, EnumName(language)));
      }
    }
    // Removes the page, so that the problems found next belong to the next page alone.
    comics->GetNode().Destroy();
  }

  driver.Tap("PhoneTab");
  driver.Wait(0.5f);
  CheckScreen("comics_in_gallery");
  driver.Tap("Thumbnail[0]/Photo");
  driver.WaitForText("The spare key");
  driver.Wait(0.5f);
  CheckScreen("comics_in_viewer");
  driver.TapAt({540, 960});
  EXPECT_FALSE(driver.ShowsText("The spare key"));
}

}  // namespace
}  // namespace velmora
