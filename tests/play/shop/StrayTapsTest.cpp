#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "engine/platform/Http.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "localserver/game/Player.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "support/MatchBot.h"
#include "support/PlayTest.h"
#include "support/StrayTaps.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/shop/Payment.h"

namespace velmora {
namespace {

using localserver::Player;

constexpr int MARINA = 3;
constexpr int POPPY = 4;
constexpr int COFFEE = 12;
/// What her second super date asks for.
constexpr int SHELLS = 10;
constexpr int DUNGEON = 1;
constexpr int ISLAND_MAP = 31;
constexpr int ROPE = 32;
constexpr int GACHA_ITEM_PRIZE = 1;

/// A button that spends, and the player's own way to it.
struct Spending {
  std::string name;
  PlaySetup setup;
  /// The taps that bring the button up. Gives where the last of them landed, where a hasty finger goes on.
  std::function<Vec2(Driver&)> open;
  std::string button;
  /// For a button that opens an offer rather than buying: the popup of that offer, whose each coming counts
  /// as a purchase.
  std::string offer;
  CurrencyType currency = CurrencyType::Hard;
  /// It spends energy rather than `currency`.
  bool spendsEnergy = false;
  /// What a purchase costs; 0 to read it on the button.
  int price = 0;
  /// How long what a tap begins takes to spend: her parting line before a date.
  float settle = 0;
  /// A tap that puts something over the button once it has been bought with, and the tap that takes that away
  /// again; without the first, what the purchase itself put over it.
  std::string cover;
  std::string uncover;
  /// It answers the press itself rather than its release, as the promotion's confirm does; the offer that it
  /// opens asks again.
  bool answersThePress = false;
};

PlaySetup Midgame(std::function<void(Player&)> edit) {
  return {.sampleSave = "midgame", .editPlayer = [edit](Player& player) {
            player.progress.crystals = 200;
            player.progress.cash = 5000;
            player.progress.energy = 3;
            edit(player);
          }};
}

/// Her room, as a tap on her zone leads to it.
void EnterRoom(Driver& driver, int girlId) {
  MainData().SetSelectedGirl(FindById(StaticData::Data().Girls, girlId));
  MainData().SetSelectedZone(*PlayerData().ZonesData.Find(MainData().SelectedGirl()->DefaultZone));
  Dialogs().ShowDialogScreen();
  driver.Step();
}

/// Taps each in turn, and gives where the last one was.
Vec2 TapThrough(Driver& driver, std::initializer_list<std::string_view> paths) {
  Vec2 last;
  for (const std::string_view path : paths) {
    last = Driver::CenterOf(driver.WaitFor(path));
    driver.Tap(path);
  }
  return last;
}

/// A date with her, on a full board, from where she waits.
void StartDate(Driver& driver, int girlId) {
  const auto girl = FindById(StaticData::Data().Girls, girlId);
  MainData().SetSelectedGirl(girl);
  MainData().SetSelectedZone(*PlayerData().ZonesData.Find(girl->CurrentZone));
  Match3GameplayManager::Instance().StartGame(MatchGameMode::Game);
  driver.WaitFor("MatchScreen");
  driver.WaitUntil([] { return !Match3GameplayManager::Instance().Board().IsFilling(); }, "a full board");
}

std::vector<Spending> Spendings() {
  return {
      {.name = "EnergyOnTheHub",
       .setup = Midgame([](Player&) {}),
       .open = [](Driver& driver) { return TapThrough(driver, {"TopBar/row/node/AddEnergyButton"}); },
       .button = "BuyEnergyPopup/BuyButton/Full"},
      {.name = "HerEnergy",
       .setup = Midgame([](Player& player) {
         player.progress.girls[POPPY].fatigue = 10;
         player.progress.girls[POPPY].rested_at = player.now;
       }),
       .open =
           [](Driver& driver) {
             EnterRoom(driver, POPPY);
             return TapThrough(driver, {"RefillGirlEnergy/Active"});
           },
       .button = "StandartGirlEnergyButton",
       .currency = CurrencyType::Soft,
       .price = StaticConsts::REFILL_GIRL_ENERGY_PRICE},
      {.name = "Gift",
       .setup = Midgame([](Player&) {}),
       .open =
           [](Driver& driver) {
             EnterRoom(driver, POPPY);
             return TapThrough(driver, {"MenuButton", "GiftsTab"});
           },
       .button = "Gift[1]/BuyButton/Full"},
      {.name = "UpgradeForCrystals",
       .setup = Midgame([](Player& player) { player.progress.items[COFFEE] = 1; }),
       .open =
           [](Driver& driver) {
             EnterRoom(driver, MARINA);
             return TapThrough(driver, {"MenuButton", "PersonalityTab"});
           },
       .button = "GreenUpgrade/CrystalsButton/Full",
       .cover = "GreenUpgrade/BonusInfo"},
      {.name = "Skill",
       .setup = Midgame([](Player& player) { player.progress.skills[1] = 1; }),
       .open = [](Driver& driver) { return TapThrough(driver, {"ProfileTab", "SkillsTab"}); },
       .button = "Skill[0]/BuyButton/Full",
       .currency = CurrencyType::Soft,
       .cover = "Skill[0]/EffectInfo"},
      {.name = "PowerUp",
       .setup = Midgame([](Player& player) {
         player.progress.energy = 20;
         for (int powerUp = 40; powerUp <= 46; ++powerUp) player.progress.items.erase(powerUp);
       }),
       .open =
           [](Driver& driver) {
             EnterRoom(driver, POPPY);
             return TapThrough(driver, {"DateButton/Active"});
           },
       .button = "StartMatchPopup/BuyItemButton/Full",
       .currency = CurrencyType::Soft},
      {.name = "QuestSkip",
       .setup = Midgame([](Player& player) {
         player.Begin(localserver::HappeningKind::TimedEvent, 1);
         player.progress.quests[63].goals[631] = 9;
       }),
       .open =
           [](Driver& driver) {
             return TapThrough(driver, {"Tabs/QuestTab", "EventTab", "Quest63/SkipButton"});
           },
       .button = "SkipQuestPopup/BuyButton/Full"},
      {.name = "ExtraMoves",
       .setup = Midgame([](Player& player) { player.progress.energy = 20; }),
       .open =
           [](Driver& driver) {
             StartDate(driver, POPPY);
             MatchBot bot(driver);
             if (!bot.WaitForTurn()) throw DriverError("The board never took a turn");
             MatchBot::CutMovesToOne();
             const MatchBot::Chain last = bot.WeakestChain();
             const Vec2 lastGem = Driver::CenterOf(last.back()->GetNode());
             bot.Play(last);
             return lastGem;
           },
       .button = "ExtraMovesPopup/BuyButton/Full"},
      {.name = "GalleryPack",
       .setup = Midgame([](Player& player) {
         player.progress.energy = 20;
         player.progress.gallery_size = 14;
       }),
       .open =
           [](Driver& driver) {
             StartDate(driver, POPPY);
             MatchBot(driver).Win();
             return TapThrough(driver, {"Match3ResultPopup/ConfirmButton"});
           },
       .button = "BuyGalleryPopup/Pack[1]/BuyButton/Full"},
      {.name = "SalePack",
       .setup = Midgame([](Player&) {}),
       .open = [](Driver& driver) { return TapThrough(driver, {"ShopTab", "ShopScreen/SalesTab"}); },
       .button = "SalesPanel/Pack[0]",
       .offer = "InformPopup",
       .uncover = "InformPopup/CloseButton"},
      {.name = "LeagueOffer",
       .setup = {.sampleSave = "events",
                 .editPlayer =
                     [](Player& player) {
                       player.progress.rounds.at("PuzzleEvent 1").starts_at -=
                           100 * localserver::SECONDS_PER_DAY;
                       player.progress.league.joined = true;
                     }},
       .open =
           [](Driver& driver) {
             driver.Wait(3.5f);  // The league's ticker comes to rest.
             return TapThrough(driver, {"PuzzleEventButton", "RulesButton"});
           },
       .button = "EarnMojoOption3/ActionButton",
       .offer = "CrystallShopPopup",
       .uncover = "CrystallShopPopup/CloseButton"},
      {.name = "Promotion",
       .setup = {.sampleSave = "events",
                 .editPlayer = [](Player& player) { player.progress.league.joined = true; }},
       .open = [](Driver& driver) { return TapThrough(driver, {"Offers/Promo[3]"}); },
       .button = "PromoPopup/ConfirmButton",
       .offer = "InformPopup",
       .answersThePress = true},
      {.name = "MissingItemOnASuperDate",
       .setup = Midgame([](Player& player) {
         player.progress.energy = 20;
         player.progress.items[SHELLS] = 0;
         player.progress.items[COFFEE] = 0;
       }),
       .open =
           [](Driver& driver) {
             EnterRoom(driver, MARINA);
             return TapThrough(driver, {"SuperDateButton/Active"});
           },
       .button = "ItemToUnlock[0]/BuyStateButton/Full"},
      {.name = "MissingItemInTheDungeon",
       .setup = {.sampleSave = "events",
                 .editPlayer =
                     [](Player& player) {
                       player.End(localserver::HappeningKind::PuzzleEvent, 1);
                       player.End(localserver::HappeningKind::Promo,
                                  static_cast<int>(PromoType::HardHalfSpending) + 1);
                       player.progress.crystals = 200;
                       localserver::DungeonProgress& reached = player.progress.dungeons[DUNGEON];
                       reached.entered = true;
                       for (int level = 1; level <= 12; ++level) reached.completed_levels.push_back(level);
                       player.progress.items[ISLAND_MAP] = 0;
                       player.progress.items[ROPE] = 0;
                     }},
       .open =
           [](Driver& driver) {
             TapThrough(driver, {"DungeonEventButton", "DungeonEventPopup/ConfirmButton"});
             driver.Wait(3.2f);  // The isle comes into view.
             return TapThrough(driver, {"RopeBridge/Place", "DungeonEventZonePopup/Level[0]/Button"});
           },
       .button = "ItemToUnlock[0]/BuyStateButton/Full"},
      {.name = "GachaRoll",
       .setup = {.sampleSave = "events",
                 .editPlayer =
                     [](Player& player) {
                       player.End(localserver::HappeningKind::PuzzleEvent, 1);
                       player.End(localserver::HappeningKind::BorrowGirl, 1);
                       player.progress.crystals = 100;
                       player.progress.free_roll_at = player.now + 3600;
                       player.End(localserver::HappeningKind::Promo,
                                  static_cast<int>(PromoType::HardHalfSpending) + 1);
                     },
                 .editContent =
                     [](localserver::Content& content) {
                       for (auto& [id, prize] : *content.Wire.gacha_rewards)
                         prize.is_test = id != GACHA_ITEM_PRIZE;
                     }},
       .open = [](Driver& driver) { return TapThrough(driver, {"Mall/Place"}); },
       .button = "RollOnce/Full",
       .uncover = "ThanksButton"},
      {.name = "Talk",
       .setup = Midgame([](Player& player) { player.progress.energy = 20; }),
       .open =
           [](Driver& driver) {
             // A date is offered, and declined: the finger that closed the offer goes on tapping.
             EnterRoom(driver, POPPY);
             return TapThrough(driver, {"DateButton/Active", "StartMatchPopup/CloseButton"});
           },
       .button = "TalkButton/Active",
       .spendsEnergy = true,
       .price = StaticConsts::DIALOG_ENERGY_COST,
       .settle = 1},
      {.name = "DateStart",
       .setup = Midgame([](Player& player) { player.progress.energy = 20; }),
       .open =
           [](Driver& driver) {
             EnterRoom(driver, POPPY);
             return TapThrough(driver, {"DateButton/Active"});
           },
       .button = "StartMatchPopup/StartButton",
       .spendsEnergy = true,
       .price = StaticConsts::MATCH_ENERGY_COST,
       .settle = 6},
  };
}

class StrayTapsTest : public PlayTest, public testing::WithParamInterface<Spending> {
 protected:
  /// Counts the offers that come up from now on.
  void WatchOffers() {
    Popups().OnPopupShown.Add(
        this, [this](UIBasePopup& popup) { offers += popup.GetNode().name == GetParam().offer; });
  }
  int Price() const {
    const Spending& spending = GetParam();
    if (!spending.offer.empty()) return 1;
    return spending.price ? spending.price : std::stoi(driver.TextOf(spending.button + "/Price"));
  }
  Vec2 Place() const { return Driver::CenterOf(*driver.Find(GetParam().button)); }
  /// Taps as fast as a drumming finger.
  void Drum(int taps, Vec2 place) {
    for (int tap = 0; tap < taps; ++tap) {
      driver.TapAt(place);
      driver.Step();
    }
  }
  /// All that has been spent, or the offers that have come up.
  int Taken() {
    const Spending& spending = GetParam();
    if (!spending.offer.empty()) return offers;
    return spending.spendsEnergy ? -MainData().EnergyCount() : -Balance(spending.currency);
  }
  /// What the client shows, after the server has answered: it has to be what the server holds too.
  int Spent(int before) {
    driver.Wait(GetParam().settle);
    WaitForServer();
    driver.Step();
    ExpectInSync();
    return Taken() - before;
  }

  /// The game as the row has it, the offers watched, and what has been taken so far.
  int StartWatching() {
    Start(GetParam().setup);
    driver.Wait(1);
    Popups().HideAll();
    driver.Step();
    WatchOffers();
    return Taken();
  }
  /// The game started as above, with the button open and still; what had been taken before it opened.
  int OpenStill() {
    const int before = StartWatching();
    GetParam().open(driver);
    driver.WaitFor(GetParam().button);
    driver.Wait(1);
    return before;
  }

  int offers = 0;
};

// The finger goes on tapping where it opened the way, meets the button as it comes up and stops still, taps
// it twice more than it means to, and then taps away what lies over it and on through to the button: each
// buys once at most, and only when the button has been seen.
TEST_P(StrayTapsTest, NothingIsBoughtUnseenAndNothingTwice) {
  const Spending& spending = GetParam();
  const int before = StartWatching();

  const Vec2 way = spending.open(driver);
  StrayTaps(driver).UntilSeen(spending.button, way);
  EXPECT_EQ(Spent(before), 0) << "a tap that came as the button came";
  CheckScreen("stray_taps_" + spending.name);

  driver.Wait(Button::REACTION_SECONDS);
  const int price = Price();
  ASSERT_GT(price, 0);
  const Vec2 place = Place();
  Drum(3, place);
  EXPECT_EQ(Spent(before), price) << "a triple tap";

  if (spending.cover.empty() && spending.uncover.empty()) return;
  if (!spending.cover.empty()) driver.Tap(spending.cover);
  driver.WaitUntil([&] { return !driver.CanTap(spending.button); }, "what covers the button");
  driver.Wait(1);  // The player has read it.
  const int afterFirst = Taken();
  const int secondPrice = Price();
  if (!spending.uncover.empty()) driver.Tap(spending.uncover);
  Drum(3, place);
  EXPECT_EQ(Spent(afterFirst), 0) << "taps that fell through what was taken away";
  CheckScreen("stray_taps_" + spending.name + "_uncovered");

  driver.Tap(spending.button);
  EXPECT_EQ(Spent(afterFirst), secondPrice) << "a tap that was meant";
}

// A press that comes onto the button from elsewhere, as a swipe or a scroll of its list does, or that leaves
// the button and comes back before it is let go, buys nothing; a tap meant for it still buys once after that.
TEST_P(StrayTapsTest, APressDrawnOntoOrOffTheButtonBuysNothing) {
  const Spending& spending = GetParam();
  const int before = OpenStill();
  const Vec2 place = Place();
  // What lies above a price is its words, its card or its list, none of which acts on a press.
  const Vec2 above = place + Vec2{0, driver.Find(spending.button)->Size().y + 60};

  driver.Drag(above, place);
  EXPECT_EQ(Spent(before), 0) << "a press let go on it from above";
  if (!spending.answersThePress) {
    driver.Wait(Button::REACTION_SECONDS);
    driver.Press(place);
    driver.MoveTo(above);
    driver.Wait(0.2f);
    driver.MoveTo(place);
    driver.Wait(0.2f);
    driver.Release();
    EXPECT_EQ(Spent(before), 0) << "a press drawn off it and back";
  }

  driver.Wait(Button::REACTION_SECONDS);
  const int price = Price();
  driver.Tap(spending.button);
  EXPECT_EQ(Spent(before), price) << "a tap that was meant";
}

// The back key while a purchase's reply is on its way, or while the offer that a tap opened stands, neither
// charges again nor loses what was paid for.
TEST_P(StrayTapsTest, TheBackKeyWhileAPurchaseIsPendingChargesOnce) {
  const Spending& spending = GetParam();
  const int before = OpenStill();
  const int price = Price();

  Service<Http>().HoldNextReply("api/action", 1);
  driver.Tap(spending.button);
  driver.Back();
  driver.Wait(0.5f);
  driver.Back();
  EXPECT_EQ(Spent(before), price);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StrayTapsTest, testing::ValuesIn(Spendings()),
                         [](const testing::TestParamInfo<Spending>& info) { return info.param.name; });

using StoreTapsTest = PlayTest;

TEST_F(StoreTapsTest, TheStoresQuestionAnswersOnlyOnceItHasBeenSeenAndADoubleYesBuysOnce) {
  Start(Midgame([](Player& player) { player.progress.crystals = 0; }));
  driver.Wait(1);
  Popups().HideAll();
  driver.Tap("ShopTab");
  driver.Tap("ShopScreen/CrystalsTab");
  driver.Tap("CrystalsPanel/Pack[1]");
  // It has just stopped growing when a hasty yes lands on it.
  const Vec2 yes = Driver::CenterOf(driver.WaitFor("InformPopup/ConfirmButton"));
  driver.Wait(Button::APPEARING_SECONDS);
  driver.TapAt(yes);
  WaitForServer();
  EXPECT_EQ(MainData().HardCurrency(), 0);
  CheckScreen("stray_taps_store");

  driver.Wait(Button::REACTION_SECONDS);
  for (int tap = 0; tap < 3; ++tap) driver.TapAt(yes);
  WaitForServer();
  driver.Step();
  EXPECT_EQ(MainData().HardCurrency(), 65);
  ExpectInSync();
}

// A skill that the edge of its list cuts off is not bought unseen: a tap on the part that shows brings it up
// whole, and only the next tap buys.
TEST_F(StoreTapsTest, ASkillThatTheListCutsOffComesIntoViewBeforeItIsBought) {
  Start(Midgame([](Player&) {}));
  driver.Wait(1);
  Popups().HideAll();
  driver.Tap("ProfileTab");
  driver.Tap("SkillsTab");
  driver.Wait(1);
  // The first that is not seen whole is the one at the lower edge.
  const std::vector<Node*> buttons = driver.FindAll("Skill/BuyButton/Full");
  const auto cut =
      std::ranges::find_if(buttons, [](Node* each) { return !each->Get<Button>()->IsSeenWhole(); });
  ASSERT_NE(cut, buttons.end()) << "a skill at the list's edge";
  Node* button = *cut;
  const Rect shown = button->WorldRect().Intersect(button->GetAbove<ScrollView>()->GetNode().WorldRect());
  ASSERT_FALSE(shown.IsEmpty());
  const int before = MainData().SoftCurrency();

  driver.TapAt(Screen::WorldToScreen(shown.Center()));
  driver.Wait(1);
  EXPECT_EQ(MainData().SoftCurrency(), before) << "the tap that brought it up";
  EXPECT_TRUE(button->Get<Button>()->IsSeenWhole());
  CheckScreen("stray_taps_skill_brought_into_view");
  driver.TapAt(Driver::CenterOf(*button));
  WaitForServer();
  EXPECT_LT(MainData().SoftCurrency(), before);
  ExpectInSync();
}

}  // namespace
}  // namespace velmora
