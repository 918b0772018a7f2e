/*
 * Plays a girl's room by taps and the Back key against a local server, then compares the screen,
 * the client's data and the progress the server has saved. Visit sets up the player, Talk answers
 * a question right or wrong, and ReadUntil carries the lines on to the element awaited. Energy,
 * fatigue and the list of sent requests build up within a test, so the order of steps matters, and
 * the rounds over ReplyTroubles compare with counts taken just before.
 */
#include "DialogTest.h"
#include "dialog/screen/TalkRules.h"
#include "support/ReplyTroubles.h"

namespace velmora {
namespace {

using RoomTest = DialogTest;
using localserver::Player;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(TalkRules, GiftsRaiseTheRewardWhichIsRoundedDown) {
  GirlStaticData girl;
  const ConstsData consts{.WinTalkSoftReward = 15, .FactTalkSoftReward = 30, .LoseTalkSoftReward = 5};
  const GiftModifierData talk{GiftModifierType::Talk, 10};
  girl.Gifts = {Share(GiftStaticData{.Modifiers = {talk, talk}, .Owned = true}),
                Share(GiftStaticData{.Modifiers = {talk}}), Share(GiftStaticData{.Owned = true})};
  EXPECT_EQ(TalkReward(girl, consts, true, false), 16);
  EXPECT_EQ(TalkReward(girl, consts, false, false), 5);
  EXPECT_EQ(TalkReward(girl, consts, true, true), 33);
}

// The wrong answer has to set the count back. The four talks then leave it at two, and the fifth
// brings the third right answer and the secret. If wrong answers were merely skipped, the secret
// would interrupt the fourth talk.
TEST_F(RoomTest, TalksPayWhatTheServerPaysAndThreeRightAnswersEarnAFact) {
  Visit(MARINA);
  for (bool isRight : {true, false, true, true}) {
    // Worked out before the talk, because the talk itself changes the balance.
    const int expected =
        MainData().SoftCurrency() + TalkReward(Girl(), StaticData::Data().Consts, isRight, false);
    Talk(isRight);
    driver.Back();
    ReadUntil("BotPanel");
    EXPECT_EQ(MainData().SoftCurrency(), expected);
    EXPECT_EQ(Backend().SavedProgress().cash, expected);
  }
  // Four talks took one point each from both: 20 - 4 = 16 and 10 - 4 = 6.
  EXPECT_EQ(driver.TextOf("EnergyText"), "16/20");
  EXPECT_EQ(driver.TextOf("FatigueText"), "6/10");

  Talk(true);
  ReadUntil("AnswerGroup");
  EXPECT_EQ(driver.FindAll("AnswerGroup/Answer").size(), 2u);
  driver.TapText("Tell me a secret.");
  driver.Wait(0.5f);
  CheckScreen("dialog_fact");
  driver.WaitForText("Crabs.");
  ReadUntil("BotPanel");
  EXPECT_TRUE(FindById(Girl().Facts, 4)->IsOpen);
  EXPECT_EQ(Girl().CorrectQuestionAnswersCount, 0);
  ExpectInSync();

  // The talk button is tapped while the room is being left. No talk may start from it, so the
  // count of starts stays at four from the loop and one for the secret.
  driver.Back();
  driver.Tap("TalkButton/Active");
  driver.WaitFor("MainMenuScreen");
  EXPECT_EQ(Sent("start_dialog").size(), 5u);
}

TEST_F(RoomTest, TheBackKeyCannotCutShortTheSecretThatFollowsATalk) {
  // With two right answers saved, a single right talk is enough to reach the secret.
  Visit(MARINA, {.editPlayer = [](Player& player) { player.progress.girls[MARINA].right_answers = 2; }});
  Talk(true);
  // The secret is offered after her last line of the talk, and told in lines of its own.
  for (const char* moment : {"DialogBubble", "AnswerGroup"}) {
    ReadUntil(moment);
    driver.Back();
  }
  driver.TapText("Tell me a secret.");
  // Waiting for the answers to go makes the next Back fall on the lines of the secret and not on
  // the question.
  driver.WaitUntilGone("AnswerGroup");
  driver.Back();
  ReadUntil("BotPanel");
  EXPECT_FALSE(driver.IsShown("ReplicaBubble"));
  EXPECT_EQ(Sent("open_girl_fact").size(), 1u);

  driver.Tap("TalkButton/Active");
  ReadUntil("AnswerGroup");
  driver.TapText(AnswerText(true));
  ReadUntil("BotPanel");
  // Once the talk is over, the same key does leave the room.
  driver.Back();
  driver.WaitFor("MainMenuScreen");
  EXPECT_EQ(Sent("start_dialog").size(), 2u);
}

TEST_F(RoomTest, ATalkEndsAsTheServerHasItWhateverBecomesOfItsStart) {
  // The answer of a talk that was never started pays nothing, though it was shown paid.
  ExpectError("The server refused complete_dialog: There is no talk with her");
  Visit(MARINA);
  AllowError(SERVER_FAILURE_ERROR);
  // Each round puts one trouble on the start request: sendings is how many times it must go out,
  // and isPaid whether the server takes the energy in the end.
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    const localserver::Progress before = Backend().SavedProgress();
    const size_t sentBefore = Sent("start_dialog").size();
    trouble(Backend(), "start_dialog");
    driver.Tap("TalkButton/Active");
    // A start that the server fails is told over the talk, which goes on once the player has read it.
    driver.WaitUntil([&] { return Sent("start_dialog").size() > sentBefore; }, "the start of the talk");
    WaitForServer();
    if (driver.IsShown("InformPopup")) driver.Tap("InformPopup/ConfirmButton");
    ReadUntil("AnswerGroup");
    driver.TapText(AnswerText(true));
    driver.WaitUntilGone("AnswerGroup");
    driver.Back();
    ReadUntil("BotPanel");
    WaitForServer();
    Backend().ClearFaults();
    const localserver::Progress after = Backend().SavedProgress();
    EXPECT_EQ(Sent("start_dialog").size() - sentBefore, sendings);
    EXPECT_EQ(after.energy, before.energy - (isPaid ? 1 : 0));
    EXPECT_EQ(MainData().EnergyCount(), after.energy);
    // The server counts fatigue up while the client counts energy down, so a fatigue of 4 out of
    // 10 is shown as 6 left.
    EXPECT_EQ(Girl().CurrentEnergy, Girl().MaxEnergy - after.girls.at(MARINA).fatigue);
    EXPECT_EQ(MainData().SoftCurrency(), after.cash);
    ExpectInSync();
  }
}

TEST_F(RoomTest, TheTapsThatTakeTheLastLinesAwayStartNoDate) {
  Visit(POPPY);
  // The place is noted while the button is still on screen, to be tapped later when her lines
  // cover it.
  const Vec2 date = Driver::CenterOf(driver.WaitFor("DateButton/Active"));
  driver.Tap("TalkButton/Active");
  ReadUntil("AnswerGroup");
  driver.TapText(AnswerText(true));
  // A quick reader taps on where the last line was, and the buttons come back under the finger.
  for (int taps = 0; taps < 200 && !driver.IsShown("DateButton/Active"); ++taps) {
    if (driver.IsShown("DialogBubble")) driver.TapAt(date);
    driver.Wait(0.1f);
  }
  // This tap comes as soon as the button is seen again and must be ignored. The wait after it
  // gives a wrongly opened popup time to appear.
  driver.TapAt(date);
  driver.Wait(0.5f);
  EXPECT_FALSE(Popups().IsCurrentPopup(UIpopupType::StartMatchPopup));

  // A later tap on the same button has to work, so the pause in taking taps must end by itself.
  driver.Tap("DateButton/Active");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::StartMatchPopup));
}

TEST_F(RoomTest, HerMenuAndHerOutfitsLeadBackToHer) {
  Visit(MARINA);
  for (const char* button : {"BotPanel/MenuButton", "BotPanel/OutfitButton"}) {
    driver.Tap(button);
    // The talk button must be out of reach while the menu or the outfits are open, and her line
    // shows again after Back.
    EXPECT_FALSE(driver.CanTap("TalkButton/Active")) << button;
    driver.Back();
    driver.WaitFor("ReplicaBubble");
  }
  Enter(POPPY);
  EXPECT_FALSE(driver.IsShown("BotPanel/OutfitButton"));
}

TEST_F(RoomTest, AGirlWithoutTalksOrLinesCostsNothingAndTrapsNobody) {
  Visit(POPPY);
  // The lines are removed from the client's data alone. The tap must then report the error without
  // taking energy or fatigue, and both the way out and the date must still work.
  Girl().Dialogs.clear();
  Girl().Replics.clear();
  ExpectError("Dialogs not found for girl 4");
  driver.Tap("TalkButton/Active");
  EXPECT_EQ(driver.TextOf("EnergyText"), "20/20");
  EXPECT_EQ(driver.TextOf("FatigueText"), "10/10");
  driver.Tap("BackButton");
  EXPECT_TRUE(driver.IsShown("MainMenuScreen"));

  Enter(POPPY);
  driver.Tap("DateButton/Active");
  driver.Tap("StartMatchPopup/StartButton");
  EXPECT_TRUE(driver.IsShown("MatchScreen"));
}

TEST_F(RoomTest, HerEnergyIsRefilledForCashOrForFree) {
  Visit(POPPY, {.editPlayer = [](Player& player) {
          player.progress.girls[POPPY].fatigue = 9;
          // Resting is counted from now, so no earlier rest eases the fatigue of 9. One talk then
          // brings it to the full 10.
          player.progress.girls[POPPY].rested_at = player.now;
          player.progress.cash = 0;
        }});
  Talk(false);
  ReadUntil("BotPanel");
  EXPECT_TRUE(driver.IsShown("DateButton/WaitLabel"));
  driver.Tap("DateButton/Inactive");
  driver.WaitForText("Even dough needs a rest");
  driver.Wait(1.5f);
  CheckScreen("dialog_tired");

  for (LocalizationLanguage language : {LocalizationLanguage::Russian, LocalizationLanguage::Japanese,
                                        LocalizationLanguage::Chinese, LocalizationLanguage::English}) {
    Locale::Change(language);
    driver.Tap("TalkButton/Inactive");
    driver.Wait(0.5f);
    CheckScreen(Format("dialog_girl_energy_{0}", int(language)));
    driver.Back();
  }
  EXPECT_TRUE(Sent("refill_girl_energy").empty());

  driver.Tap("RefillGirlEnergy/Active");
  driver.Tap("StandartGirlEnergyButton");
  // She is bought with no cash at hand, so the offer leads to the packs. The refill goes through
  // after the pack without a second tap on the offer.
  driver.Tap("CashPanel/Pack[0]");
  driver.Tap("InformPopup/ConfirmButton");
  driver.WaitFor("TalkButton/Active");
  EXPECT_EQ(driver.TextOf("FatigueText"), "10/10");

  Backend().EditPlayer([](Player& player) { player.progress.girls[POPPY].fatigue = 10; });
  Sync();
  const int cash = MainData().SoftCurrency();
  driver.Tap("RefillGirlEnergy/Active");
  driver.Tap("AdGirlEnergyButton");
  driver.WaitFor("TalkButton/Active");
  EXPECT_EQ(MainData().SoftCurrency(), cash);

  // She rests while the offer is open: there is nothing left to pay for.
  const auto setFatigue = [&](int fatigue) {
    Backend().EditPlayer([=](Player& player) { player.progress.girls[POPPY].fatigue = fatigue; });
    Sync();
  };
  setFatigue(10);
  driver.Tap("RefillGirlEnergy/Active");
  driver.WaitFor("StandartGirlEnergyButton");
  setFatigue(0);
  driver.Tap("StandartGirlEnergyButton");
  WaitForServer();
  EXPECT_EQ(MainData().SoftCurrency(), cash);
  // Two requests in this order: the one for cash, then the one for an ad. The offers that were
  // closed and the one that outlived her fatigue sent nothing.
  EXPECT_THAT(Sent("refill_girl_energy"),
              ElementsAre(HasSubstr("\"is_ads\":false"), HasSubstr("\"is_ads\":true")));
}

TEST_F(RoomTest, HerEnergyBoughtForCashEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  Visit(POPPY);
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // Every round starts from the same state, tired out and with 500 cash, so a paid refill leaves
    // 400.
    Backend().EditPlayer([](Player& player) {
      player.progress.girls[POPPY].fatigue = 10;
      player.progress.girls[POPPY].rested_at = player.now;
      player.progress.cash = 500;
    });
    Sync();
    const size_t sentBefore = Sent("refill_girl_energy").size();
    trouble(Backend(), "refill_girl_energy");
    driver.Tap("RefillGirlEnergy/Active");
    driver.Tap("StandartGirlEnergyButton");
    WaitForServer();
    Backend().ClearFaults();
    const localserver::Progress after = Backend().SavedProgress();
    EXPECT_EQ(Sent("refill_girl_energy").size() - sentBefore, sendings);
    EXPECT_EQ(after.cash, isPaid ? 400 : 500);
    EXPECT_EQ(after.girls.at(POPPY).fatigue, isPaid ? 0 : 10);
    EXPECT_EQ(MainData().SoftCurrency(), after.cash);
    EXPECT_EQ(Girl().CurrentEnergy, Girl().MaxEnergy - after.girls.at(POPPY).fatigue);
    EXPECT_EQ(driver.IsShown("TalkButton/Active"), isPaid);
    ExpectInSync();
    Popups().HideAll();
  }
}

TEST_F(RoomTest, ThePlayersEnergyRunsOutIsBoughtAndPaysForADate) {
  // One energy of 20 is left: too little for a date, which costs four, but enough for one talk,
  // which uses it up.
  Visit(POPPY, {.editPlayer = [](Player& player) { player.TakeEnergy(19); }});
  driver.Tap("SuperDateButton/Inactive");
  driver.WaitForText("super date: 1");
  EXPECT_TRUE(driver.IsShown("DateButton/EnergyLabel"));
  driver.Tap("DateButton/Inactive");
  driver.WaitFor("BuyEnergyPopup");
  driver.Back();

  Talk(true);
  ReadUntil("TalkButton/Inactive");
  CheckScreen("dialog_no_energy");
  driver.Tap("TalkButton/Inactive");
  driver.Tap("BuyEnergyPopup/BuyButton");
  EXPECT_EQ(driver.TextOf("EnergyText"), "20/20");

  driver.Tap("DateButton/Active");
  driver.Tap("StartMatchPopup/StartButton");
  // A tap on Talk just after the date is started must not begin a talk: 20 - 4 leaves 16, and a
  // talk would make it 15.
  driver.Tap("TalkButton/Active");
  driver.WaitFor("MatchScreen");
  EXPECT_EQ(MainData().EnergyCount(), 16);
  ExpectInSync();
}

}  // namespace
}  // namespace velmora
