#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "engine/ui/Button.h"
#include "localserver/game/Player.h"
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
constexpr int GACHA_ITEM_PRIZE = 1;

/// A button that spends, and the player's own way to it.
struct Spending {
  std::string name;
  PlaySetup setup;
  /// The taps that bring the button up. Gives where the last of them landed, where a hasty finger goes on.
  std::function<Vec2(Driver&)> open;
  std::string button;
  CurrencyType currency = CurrencyType::Hard;
  /// What a purchase costs; 0 to read it on the button.
  int price = 0;
  /// A tap that puts something over the button once it has been bought with, and the tap that takes that away
  /// again; without the first, what the purchase itself put over it.
  std::string cover;
  std::string uncover;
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
  };
}

class StrayTapsTest : public PlayTest, public testing::WithParamInterface<Spending> {
 protected:
  int Price() const {
    const Spending& spending = GetParam();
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
  /// What the client shows, after the server has answered: it has to be what the server holds too.
  int Spent(int before) {
    WaitForServer();
    driver.Step();
    ExpectInSync();
    return before - Balance(GetParam().currency);
  }
};

// The finger goes on tapping where it opened the way, meets the button as it comes up and stops still, taps
// it twice more than it means to, and then taps away what lies over it and on through to the button: each
// buys once at most, and only when the button has been seen.
TEST_P(StrayTapsTest, NothingIsBoughtUnseenAndNothingTwice) {
  const Spending& spending = GetParam();
  Start(spending.setup);
  driver.Wait(1);
  Popups().HideAll();
  driver.Step();
  const int before = Balance(spending.currency);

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
  const int afterFirst = Balance(spending.currency);
  const int secondPrice = Price();
  if (!spending.uncover.empty()) driver.Tap(spending.uncover);
  Drum(3, place);
  EXPECT_EQ(Spent(afterFirst), 0) << "taps that fell through what was taken away";
  CheckScreen("stray_taps_" + spending.name + "_uncovered");

  driver.Tap(spending.button);
  EXPECT_EQ(Spent(afterFirst), secondPrice) << "a tap that was meant";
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

}  // namespace
}  // namespace velmora
