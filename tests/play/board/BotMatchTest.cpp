/*
 * Plays matches through the real screens with a bot and compares the board, the shown counters,
 * the popups and the requests sent to the server. `Begin` starts a match in a given mode on a
 * session that the test has started, and the bot makes the moves. One group of tests plays seeded
 * matches to their end in several modes. The others follow the offer of extra moves: its price,
 * stray taps, adverts, refusals and late replies. The last two also take pictures of the board.
 */
#include "core/Areas.h"
#include "core/data/Prices.h"
#include "core/data/Session.h"
#include "core/data/SettingKeys.h"
#include "core/data/StaticData.h"
#include "engine/base/EnumName.h"
#include "engine/base/Random.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "localserver/game/Player.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/popups/UIExtraMovesPopup.h"
#include "server/NewServerManager.h"
#include "support/MatchBot.h"
#include "support/PlayTest.h"
#include "support/StrayTaps.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

using enum MatchGameMode;
using testing::SizeIs;

// The same girl has her super date opened and is selected for the match, which the super game
// relies on.
constexpr int GIRL = 3;
constexpr auto ALL_POWER_UPS = PowerUpType(127);

/// Whole matches on the real screen, against the real server.
class BotMatchTest : public PlayTest {
 protected:
  /// With the puzzle event joined, the dungeon entered and a super date open.
  void StartWithEvents() {
    Start({.sampleSave = "events"});
    Server().StartPuzzleEvent();
    Server().StartDungeonEvent(StaticData::Data().DungeonEvents.begin()->first);
    // The date to open is the one after her current level, and each item that it asks for is
    // unlocked.
    const auto girl = FindById(StaticData::Data().Girls, GIRL);
    for (const auto& item :
         FindBy(girl->SuperDateData, &SuperDateStaticData::Level, girl->CurrentSuperDate + 1)->ItemsToUnlock)
      Server().OpenGirlSuperGame(GIRL, item, true);
    // `Begin` reads the data that these replies change, so they must be in first.
    WaitForServer();
  }

  // Needs a started session. A dungeon match takes its level from the event and ignores
  // `powerUps`.
  void Begin(MatchGameMode mode, PowerUpType powerUps = PowerUpType::None) {
    Popups().HideAll();
    StaticData& data = StaticData::Data();
    if (mode == DungeonEventGame) {
      const DungeonEventInfo& event = *data.DungeonEvents.begin()->second;
      const auto level = event.Levels.begin()->second;
      // The first level's parts are unlocked one by one, and the replies awaited, before the level
      // is started.
      for (const auto& [id, part] : level->UnlockConditions)
        Server().UnlockDungeonEventLevelPart(event.Id, level->Id, id, true);
      WaitForServer();
      Flow().StartDungeonEventGame(level);
      return;
    }
    MainData().SetSelectedGirl(FindById(data.Girls, GIRL));
    MainData().SetSelectedZone(PlayerData().ZonesData.at(ZoneType::Beach));
    MainData().SetSelectedPowerUp(powerUps);
    Flow().StartGame(mode);
  }

  static Match3GameplayManager& Flow() { return Match3GameplayManager::Instance(); }

  // Call it between moves. It waits for the shown counters to catch up, then checks that each cell
  // holds one gem, which knows its cell, sits at its centre and is idle.
  void ExpectSettled() {
    const Match3Data& match = CurrentMatch();
    driver.WaitUntil(
        [&] {
          return match.VisualScore == match.Score() && match.VisualTurnsLeft == match.TurnsLeft() &&
                 match.VisualBerries == match.Berries() &&
                 match.VisualPassionLevelProgress == match.PassionLevelProgress();
        },
        "the shown counters to reach the real ones", 2);
    EXPECT_TRUE(match.Interactable());
    for (const Ref<FieldCell>& cell : Flow().Board().Cells()) {
      auto gems = cell->GetNode().GetAllBelow<GemElement>();
      // Freed gems may still hang below the cell's node, and they don't count as its gem.
      std::erase_if(gems, [](const auto& gem) { return gem->IsFree; });
      // A failure leaves only this helper, not the test; it also guards the indexing below.
      ASSERT_THAT(gems, SizeIs(1));
      EXPECT_TRUE(gems[0] == cell->CurrentGem() && gems[0]->Cell == cell);
      EXPECT_EQ(gems[0]->GetNode().LocalPosition(), Vec2{});
      EXPECT_EQ(gems[0]->CurrentState, GemState::None);
    }
  }

  MatchBot bot{driver};
};

struct Case {
  MatchGameMode mode;
  int seed;
  PowerUpType powerUps{};
};

class SeededMatchTest : public BotMatchTest, public testing::WithParamInterface<Case> {};

// Plays the best chain each time until no further turn comes, and checks the board before every
// move. Whatever way the match ends, the server must be told once.
TEST_P(SeededMatchTest, TheBoardIsWholeAfterEveryMove) {
  const auto [mode, seed, powerUps] = GetParam();
  StartWithEvents();
  // Seeded after the events are set up and just before the match, so what the setup draws does not
  // shift the board.
  Random() = RandomSource(seed);
  Begin(mode, powerUps);
  // Power-ups would end it before their cooldowns have come round.
  if (powerUps != PowerUpType::None) CurrentMatch().SetGoalScore(100000);
  int moves = 0;
  // `WaitForTurn` turns false when the match is won or has run out of moves, which ends the loop.
  for (; bot.WaitForTurn(); ++moves) {
    ExpectSettled();
    bot.Play(bot.BestChain());
  }
  // One move alone would mean that the board was never checked after a move.
  EXPECT_GT(moves, 1);
  // Short of the goal the match still waits on the offer of more moves; it has to be given up
  // before its result is sent.
  if (CurrentMatch().Score() < CurrentMatch().GoalScore()) bot.Lose();
  WaitForServer();
  EXPECT_THAT(Sent(mode == DungeonEventGame ? "complete_dungeon_event_game" : "complete_game"), SizeIs(1));
  ExpectInSync();
}

INSTANTIATE_TEST_SUITE_P(Modes, SeededMatchTest,
                         testing::Values(Case{Game, 1}, Case{Game, 2, ALL_POWER_UPS}, Case{SuperGame, 3},
                                         Case{FirstGame, 4}, Case{Tutorial, 5}, Case{DungeonEventGame, 6}),
                         [](const auto& info) {
                           // The seed keeps the names apart, since `Game` is played twice.
                           return EnumName(info.param.mode) + ToText(info.param.seed);
                         });

// The 25 crystals pay for two purchases, at 9 and then 13, and leave 3. The third try can't be
// paid and leads to the shop, and leaving the shop ends the match.
TEST_F(BotMatchTest, ExtraMovesCostMoreEachTimeUntilTheShopIsDeclined) {
  Start({.sampleSave = "midgame",
         .editPlayer = [](localserver::Player& player) { player.progress.crystals = 25; }});
  Begin(Game);
  int purchases = 0;
  // Replaces the game's handler and adds one for each report of bought moves, none for other
  // goals.
  Areas().Quests.UpdateQuestProgress = [&](QuestGoalType goal, int, std::optional<int>) {
    purchases += goal == QuestGoalType::BuyExtraMoves;
  };
  for (const int crystalsLeft : {25 - 9, 25 - 9 - 13}) {
    bot.RunOutOfMoves();
    driver.Tap("BuyButton");
    // Checked before the wait for the server: the moves are given at once, and the crystals are
    // compared after the reply.
    EXPECT_EQ(CurrentMatch().TurnsLeft(), 5);
    WaitForServer();
    EXPECT_EQ(MainData().HardCurrency(), crystalsLeft);
  }
  bot.RunOutOfMoves();
  driver.Tap("BuyButton");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::CrystallShopPopup));
  driver.Back();
  driver.WaitUntil([] { return Popups().IsCurrentPopup(UIpopupType::Match3ResultPopup); }, "the result");
  EXPECT_THAT(Sent("buy_extra_turns"), SizeIs(2));
  EXPECT_EQ(purchases, 2);
  ExpectInSync();
}

// Taps on an offer that has only just appeared must be ignored, while a later, deliberate one
// buys.
TEST_F(BotMatchTest, TapsMeantForTheBoardBuyNothingFromTheOfferThatRisesOverIt) {
  Start({.sampleSave = "midgame",
         .editPlayer = [](localserver::Player& player) { player.progress.crystals = 25; }});
  Begin(Game);
  bot.RunOutOfMoves();
  // The player is still tapping where the gems were, and the offer's buttons come up under the finger.
  const Vec2 buy = Driver::CenterOf(driver.WaitFor("BuyButton"));
  // `TapAt` taps the bare point straight away, with no wait between the three.
  for (int tap = 0; tap < 3; ++tap) driver.TapAt(buy);
  WaitForServer();
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::ExtraMovesPopup));
  EXPECT_THAT(Sent("buy_extra_turns"), testing::IsEmpty());
  EXPECT_EQ(MainData().HardCurrency(), 25);

  // The same button works now, which shows that the early taps were ignored and the button not
  // disabled for good.
  driver.Tap("BuyButton");
  EXPECT_EQ(CurrentMatch().TurnsLeft(), 5);
  WaitForServer();
  EXPECT_THAT(Sent("buy_extra_turns"), SizeIs(1));
  ExpectInSync();
}

// As the test above, but the taps start during the last chain and go on until the offer is in
// view.
TEST_F(BotMatchTest, TapsAtFourteenASecondThroughTheLastChainBuyNothingUntilTheOfferIsSeen) {
  Start({.sampleSave = "midgame",
         .editPlayer = [](localserver::Player& player) { player.progress.crystals = 25; }});
  Begin(Game);
  ASSERT_TRUE(bot.WaitForTurn());
  // The next chain is then the last one, and the weakest chain keeps it from winning the match.
  MatchBot::CutMovesToOne();
  const MatchBot::Chain last = bot.WeakestChain();
  // Taken before the move, because playing the chain destroys the gem.
  const Vec2 lastGem = Driver::CenterOf(last.back()->GetNode());
  bot.Play(last);
  StrayTaps(driver).UntilSeen("ExtraMovesPopup/BuyButton", lastGem);
  // Held from before and let go only now, a press buys nothing either.
  driver.Press(Driver::CenterOf(*driver.Find("ExtraMovesPopup/BuyButton")));
  // The button would accept a new press by the end of this wait, so it is the start of a press
  // that decides, not its release.
  driver.Wait(Button::REACTION_SECONDS);
  driver.Release();
  WaitForServer();
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::ExtraMovesPopup));
  EXPECT_THAT(Sent("buy_extra_turns"), testing::IsEmpty());
  EXPECT_EQ(MainData().HardCurrency(), 25);

  // The reaction time has passed during the held press, so a bare tap is accepted without a
  // further wait.
  driver.TapAt(Driver::CenterOf(*driver.Find("ExtraMovesPopup/BuyButton")));
  EXPECT_EQ(CurrentMatch().TurnsLeft(), 5);
  WaitForServer();
  EXPECT_THAT(Sent("buy_extra_turns"), SizeIs(1));
  ExpectInSync();
}

/// Confirms a popup as its advert button would, which this game does not show.
struct AdvertWatched : UIExtraMovesPopup {
  // C++ lets a derived class name a protected member through itself only. The pointer still has
  // the base's type, so it can be called on a popup that is no `AdvertWatched`.
  static void Confirm(UIExtraMovesPopup& popup) {
    popup.IsAdsConfirm = true;
    (popup.*&AdvertWatched::OnConfirm)();
  }
};

// The advert path must leave the crystals and the server's purchase route alone; its one trace is
// an analytics report that carries the match's id.
TEST_F(BotMatchTest, AnAdvertGivesOneFreeMoveAndIsToldOnlyToAnalytics) {
  Start({.sampleSave = "midgame"});
  Begin(Game);
  const int crystals = MainData().HardCurrency();
  bot.RunOutOfMoves();
  AdvertWatched::Confirm(driver.WaitFor<UIExtraMovesPopup>());
  driver.Step();
  EXPECT_EQ(CurrentMatch().TurnsLeft(), 1);
  EXPECT_TRUE(CurrentMatch().Interactable());
  WaitForServer();
  EXPECT_EQ(MainData().HardCurrency(), crystals);
  EXPECT_THAT(Sent("buy_extra_turns"), testing::IsEmpty());
  const auto reported = Reported("purchase_extra_turns");
  ASSERT_THAT(reported, SizeIs(1));
  const std::string matchId = Service<Settings>().GetString(MATCH_ID_KEY);
  // Without this, a blank id in the report would match a blank one in the settings.
  EXPECT_FALSE(matchId.empty());
  EXPECT_THAT(reported[0], testing::AllOf(testing::HasSubstr(R"("extra_turns_count":1)"),
                                          testing::HasSubstr(R"("match_id":")" + matchId + '"')));
  bot.Win();
  WaitForServer();
  ExpectInSync();
}

// The real counter drops at once, but the shown one drops when the flying text lands. A text from
// before the purchase that lands after it must leave the shown counter at 5, not 4.
TEST_F(BotMatchTest, ALostMoveThatArrivesAfterThePurchaseIsNotTakenFromIt) {
  Start({.sampleSave = "midgame"});
  Begin(Game);
  bot.RunOutOfMoves();
  // As when the last move has collected a gem that costs one.
  Match3Data& match = CurrentMatch();
  // The real counter is lowered by hand, and the text for the same loss is queued below but not
  // yet let go.
  match.SetTurnsLeft(match.TurnsLeft() - 1);
  Flow().ShowDestroyedValueText(-1, FindBy(StaticData::Data().Gems, &Gem::Type, GemType::RemoveTurn), {});
  driver.Tap("BuyButton");
  // Sets the queued text going, after the purchase on purpose: the order is what is tested.
  match.InvokeLinkGemStartDestroy();
  driver.Wait(2);
  EXPECT_EQ(match.VisualTurnsLeft, 5);
}

// Extra moves are given before the server has agreed. Each case holds the reply back, lets the
// match go on in its own way, and checks that a refusal takes back moves, price and quest
// progress, while a garbled reply ends in a sale.
TEST_F(BotMatchTest, RefusedExtraMovesAreTakenBackWhereverTheMatchHasGot) {
  using localserver::FaultKind;
  // What the player does while the refusal is on its way.
  enum class Meanwhile { Waits, PlaysTwoMoves, Wins, ReplyIsGarbled };
  const struct {
    MatchGameMode mode;
    Meanwhile meanwhile;
  } cases[] = {{Game, Meanwhile::Waits},
               {Game, Meanwhile::PlaysTwoMoves},
               {Game, Meanwhile::Wins},
               {Game, Meanwhile::ReplyIsGarbled},
               {DungeonEventGame, Meanwhile::PlaysTwoMoves}};
  // One session serves all the cases, so each must end its match, and counts are compared with
  // those from before the purchase.
  StartWithEvents();
  const std::string refusals = "The server turned the purchase down";
  // As a quest that counts purchases of moves would report them. This save holds none, so the server turns
  // each report down; what matters is whether it is sent.
  constexpr int PURCHASES_GOAL = 201;
  AllowError("That quest is not open");
  Areas().Quests.UpdateQuestProgress = [](QuestGoalType goal, int amount, std::optional<int>) {
    if (goal == QuestGoalType::BuyExtraMoves) Server().UpdateQuestGoal(PURCHASES_GOAL, amount);
  };
  // Counts only the reports for this goal, since other goals may be reported through the same
  // action.
  const auto purchasesCounted = [&, goal = Format("\"goal_id\":{0}", PURCHASES_GOAL)] {
    return std::ranges::count_if(Sent("update_quest_goal"), [&](const std::string& request) {
      return request.find(goal) != std::string::npos;
    });
  };
  for (const auto& [mode, meanwhile] : cases) {
    SCOPED_TRACE(Format("{0} {1}", EnumName(mode), static_cast<int>(meanwhile)));
    Begin(mode);
    // The last match's board is still there while a dungeon match waits for the server.
    driver.WaitUntil([] { return !Flow().Board().Cells().empty(); }, "the board");
    bot.RunOutOfMoves();
    // The two modes buy through different actions, and the fault must sit on the one in use.
    const std::string action = mode == Game ? "buy_extra_turns" : "dungeon_event_buy_extra_turns";
    Backend().AddFault(
        {.Kind = meanwhile == Meanwhile::ReplyIsGarbled ? FaultKind::Garble : FaultKind::Refuse,
         .Route = action});
    // Long enough for two moves to be played out first.
    Service<Http>().HoldNextReply("api/action", 8);
    // Read before the purchase, which moves the price on to the next step.
    const int cost = ExtraMovesPrice(CurrentMatch().BuyTurnsPower());
    const auto countedBefore = purchasesCounted();
    driver.Tap("BuyButton");
    // The reply is still held here, so these are moves given in advance.
    EXPECT_EQ(CurrentMatch().TurnsLeft(), 5);

    // A match won in the meantime has no use for the moves, so the refusal passes without a
    // message.
    if (meanwhile == Meanwhile::Wins) {
      bot.Win();
      WaitForServer();
      EXPECT_EQ(purchasesCounted(), countedBefore) << "refused, and counted for a quest";
      EXPECT_FALSE(IsToastAskedFor(refusals));
      ExpectInSync();
      // The match is over already, so the `Lose` at the end must be skipped.
      continue;
    }
    if (meanwhile == Meanwhile::PlaysTwoMoves) {
      // Two of the five moves are used up, so the refusal finds three left rather than five.
      for (int move = 0; move < 2 && bot.WaitForTurn(); ++move) bot.Play(bot.WeakestChain());
    }
    WaitForServer();
    // A garbled reply is asked for again, and the server's answer then has sold them.
    const bool isSold = meanwhile == Meanwhile::ReplyIsGarbled;
    EXPECT_EQ(purchasesCounted(), countedBefore + (isSold ? 1 : 0)) << "counted as the server has it";
    if (meanwhile == Meanwhile::ReplyIsGarbled) {
      // The server has sold them, and the profile fetched since shows the charge.
      EXPECT_EQ(CurrentMatch().TurnsLeft(), 5);
      EXPECT_FALSE(IsToastAskedFor(refusals));
      // Clears the way for `Lose`, which plays on from the board.
      Popups().HideAll();
    } else {
      WaitForToastSeen(refusals);
      if (meanwhile == Meanwhile::Waits) CheckScreen("board_moves_refused");
      // Taking back five from the three left after two moves must stop at zero, not at minus two.
      EXPECT_EQ(CurrentMatch().TurnsLeft(), 0);
      // The shown counter may dip below zero, which counts as zero here.
      EXPECT_EQ(std::max(CurrentMatch().VisualTurnsLeft, 0), 0);
      // Offered again, at the price that was not paid.
      driver.WaitFor<UIExtraMovesPopup>();
      EXPECT_EQ(ExtraMovesPrice(CurrentMatch().BuyTurnsPower()), cost);
    }
    bot.Lose();
    ExpectInSync();
  }
}

// Buys moves in a dungeon match, which has its own actions for purchase and completion, and wins
// with them.
TEST_F(BotMatchTest, ADungeonLevelIsWonWithExtraMovesOnATallScreen) {
  // Set before the start, so that the screens are built at this height.
  Screen::SetHeight(Screen::MAX_HEIGHT);
  StartWithEvents();
  Begin(DungeonEventGame);
  bot.RunOutOfMoves();
  driver.Tap("BuyButton");
  driver.Wait(0.5f);
  CheckScreen("board_dungeon_tall");
  bot.Win();
  WaitForServer();
  EXPECT_THAT(Sent("dungeon_event_buy_extra_turns"), SizeIs(1));
  EXPECT_THAT(Sent("complete_dungeon_event_game"), SizeIs(1));
}

// For each kind of bomb, swaps one into the bot's best chain and takes pictures of the drag, the
// burst and the blast.
TEST_F(BotMatchTest, ShowsItsChainsAndBlasts) {
  StartWithEvents();
  Begin(Game, ALL_POWER_UPS);
  bot.WaitForTurn();
  // High enough that the three blasts don't win the match before the last picture.
  CurrentMatch().SetGoalScore(20000);
  CheckScreen("board");
  for (const GemType bomb : {GemType::RemoveColumn, GemType::RemoveCross, GemType::RemoveBlock}) {
    MainField& board = Flow().Board();
    MatchBot::Chain chain = bot.BestChain();
    // A reference into the chain, so the assignment below puts the bomb in the chain that is
    // dragged. Only a colour gem will do, as the bomb takes over its colour and the chain must
    // still link.
    Ref<GemElement>& gem =
        *std::ranges::find_if(chain, [](const auto& link) { return IsColorGem(link->Type()); });
    const CellKey key = gem->Cell->Key;
    board.StartRoutine(board.CreateGem(key.column, key.row, bomb, gem->GemColor, false));
    // The old gem has been replaced in its cell, so the new one is fetched from the board.
    gem = board.GetCell(key)->CurrentGem();
    driver.Wait(0.4f);

    bot.Drag(chain);
    driver.Wait(0.5f);
    driver.Screenshot("board_chain_" + EnumName(bomb));
    driver.Release();
    driver.Wait(0.3f);
    driver.Screenshot("board_burst_" + EnumName(bomb));
    // The bomb is freed when it goes off, which times the next picture better than a fixed wait.
    driver.WaitUntil([&] { return gem->IsFree; }, "the blast");
    driver.Wait(0.14f);
    driver.Screenshot("board_blast_" + EnumName(bomb));
    bot.WaitForTurn();
    ExpectSettled();
  }
  bot.Win();
}

}  // namespace
}  // namespace velmora
