/*
 * Breaks the exchange between game and server at the moment of a payment and checks that the
 * payment counts once or not at all, with the screen agreeing with the server's save. Each test
 * installs a fault or holds a reply, pays through the interface or the server object, and compares
 * the number of sendings and the balances afterwards. The fault must be in place before the
 * payment, as it acts on requests made later. Sendings are counted from the start of a test, so
 * tests that repeat a payment compare with a count taken beforehand.
 */
#include "ShopPlayTest.h"
#include "core/Areas.h"
#include "core/data/StaticData.h"
#include "engine/platform/Http.h"
#include "server/NewServerManager.h"
#include "support/ReplyTroubles.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/EnergyRefill.h"
#include "ui/shop/UIShopController.h"

namespace velmora {
namespace {

using localserver::Fault;
using localserver::FaultKind;

constexpr int QUEST = 6;
constexpr int GOAL = 61;

class LostReplyTest : public ShopPlayTest {
 protected:
  // Returns without waiting for the server, unlike BuyPack, so that a test can watch what happens
  // while the reply is missing.
  void BuyCrystals() {
    UIManager::Instance().ShowWindow<UIShopController>(MenuButtonType::Crystals, true);
    driver.Tap("CrystalsPanel/Pack[1]");
    driver.Tap("InformPopup/ConfirmButton");
  }
  size_t Purchases() const {
    return std::ranges::count_if(
        requestedUrls, [](const std::string& url) { return url.find("api/store/") != std::string::npos; });
  }
  int Counted() const { return Backend().SavedProgress().quests.at(QUEST).goals.at(GOAL); }
};

TEST_F(LostReplyTest, APaymentWhoseReplyIsLostCountsOnceAndTheScreenHasTheServersBalanceWithinThreeSeconds) {
  // The three cases share one player, so their effects add up: 30 + 65 for the pack - 20 for the
  // refill = 75. A pack counted twice would leave 140.
  StartWith(0, 30);
  const struct {
    const char* route;
    FaultKind fault;
    std::function<void()> pay;
    std::function<size_t()> sendings;
  } cases[] = {
      {"store", FaultKind::DropReply, [&] { BuyCrystals(); }, [&] { return Purchases(); }},
      {"refill_energy", FaultKind::DropReply,
       [&] {
         OfferEnergyRefill();
         driver.Tap("BuyEnergyPopup/BuyButton/Full");
       },
       [&] { return Sent("refill_energy").size(); }},
      {"update_quest_goal", FaultKind::Garble, [&] { Server().UpdateQuestGoal(GOAL, 1); },
       [&] { return Sent("update_quest_goal").size(); }},
  };
  for (const auto& [route, fault, pay, sendings] : cases) {
    SCOPED_TRACE(route);
    // With no count given, the fault spoils one exchange. The repeat gets through, which makes two
    // sendings.
    Backend().AddFault({fault, route});
    pay();
    // A fixed wait rather than WaitForServer, because the time is part of what is tested: a
    // recovery that takes longer than three seconds must fail.
    driver.Wait(3);
    EXPECT_TRUE(Server().IsIdle());
    EXPECT_EQ(sendings(), 2u);
    EXPECT_FALSE(Popups().CurrentPopup());
    const localserver::Progress saved = Backend().SavedProgress();
    EXPECT_EQ(MainData().HardCurrency(), saved.crystals);
    EXPECT_EQ(MainData().EnergyCount(), saved.energy);
    Popups().HideAll();
    UIManager::Instance().HideAllWindows();
    driver.Step();
  }
  // Each once: the pack's 65 crystals in, a refill's 20 out, one step of the goal.
  EXPECT_EQ(Backend().SavedProgress().crystals, 75);
  EXPECT_EQ(Backend().SavedProgress().energy, 20);
  EXPECT_EQ(Counted(), 4);
  ExpectInSync();
}

TEST_F(LostReplyTest, ARefillEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  StartWith(0, 100);
  AllowError(SERVER_FAILURE_ERROR);
  // Each entry brings a function that sets up the trouble, the number of sendings it should lead
  // to, and whether the refill is paid for in the end.
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // A paid round leaves the energy at 20, where no refill would be offered, so it is put back to
    // 3 on the server and Sync brings that to the client.
    Backend().EditPlayer([](localserver::Player& player) { player.progress.energy = 3; });
    Sync();
    // Taken anew in each round, since every paid one lowers the balance by 20.
    const int crystals = Backend().SavedProgress().crystals;
    const size_t sentBefore = Sent("refill_energy").size();
    const std::string questsBefore = SavedQuests(Backend());
    trouble(Backend(), "refill_energy");
    OfferEnergyRefill();
    driver.Tap("BuyEnergyPopup/BuyButton/Full");
    WaitForServer();
    // Faults left over would otherwise strike the next round's refill too.
    Backend().ClearFaults();
    EXPECT_EQ(Sent("refill_energy").size() - sentBefore, sendings);
    // Compared just for unpaid rounds, because a refill that goes through does advance quest
    // goals.
    if (!isPaid) EXPECT_EQ(SavedQuests(Backend()), questsBefore) << "counted for a quest";
    EXPECT_EQ(Backend().SavedProgress().crystals, crystals - (isPaid ? 20 : 0));
    EXPECT_EQ(Backend().SavedProgress().energy, isPaid ? 20 : 3);
    EXPECT_EQ(MainData().HardCurrency(), Backend().SavedProgress().crystals);
    EXPECT_EQ(MainData().EnergyCount(), Backend().SavedProgress().energy);
    ExpectInSync();
    Popups().HideAll();
  }
}

// The game closes while a refill waits to be sent again after its reply was lost. The next start neither
// sends it again nor takes anything on trust: it shows what the server did, which was paid for once or not at
// all.
TEST_F(LostReplyTest, AGameClosedWhileAPaymentIsUnansweredStartsAgainWithWhatTheServerDid) {
  StartWith(0, 100);
  const struct {
    const char* name;
    // In both cases the client gets no answer. The difference is on the server: DropReply carries
    // the refill out and loses the reply, while Drop loses the request itself.
    FaultKind fault;
    bool isPaid;
  } cases[] = {{"served", FaultKind::DropReply, true}, {"never served", FaultKind::Drop, false}};
  for (const auto& [name, fault, isPaid] : cases) {
    SCOPED_TRACE(name);
    Backend().EditPlayer([](localserver::Player& player) { player.progress.energy = 3; });
    Sync();
    const int crystals = Backend().SavedProgress().crystals;
    const size_t sentBefore = Sent("refill_energy").size();
    Backend().AddFault({fault, "refill_energy"});
    OfferEnergyRefill();
    driver.Tap("BuyEnergyPopup/BuyButton/Full");
    // Two steps are enough for the first sending to go out and too few for the second. The
    // assertions below confirm this, as a restart at any other moment would prove nothing about an
    // unanswered payment.
    driver.Step(2);
    ASSERT_EQ(Sent("refill_energy").size(), sentBefore + 1);
    ASSERT_FALSE(Server().IsIdle()) << "Its sending again should still wait";

    Quit();
    Boot();
    WaitUntilLoaded();
    EXPECT_EQ(Sent("refill_energy").size(), sentBefore + 1);
    EXPECT_EQ(Backend().SavedProgress().crystals, crystals - (isPaid ? 20 : 0));
    EXPECT_EQ(Backend().SavedProgress().energy, isPaid ? 20 : 3);
    EXPECT_EQ(MainData().HardCurrency(), Backend().SavedProgress().crystals);
    EXPECT_EQ(MainData().EnergyCount(), Backend().SavedProgress().energy);
    ExpectInSync();
    // The restarted game may open popups over the main menu, and they would cover the next round's
    // offer.
    Settle();
  }
}

TEST_F(LostReplyTest, AReplyPastItsDeadlineIsAskedForAgainAndCountsOnce) {
  StartWith(0, 30);
  // Each byte of the reply, a whole profile, moves the deadline on a little.
  const auto deadline = static_cast<float>(Http::DeadlineSeconds(ReplySize::Small));
  // The reply is held for two deadlines and the checks come after one and a half: late enough for
  // the repeat to have been sent and answered, too early for the held reply to have arrived.
  Service<Http>().HoldNextReply("api/store/", 2 * deadline);
  BuyCrystals();
  driver.Wait(1.5f * deadline);
  EXPECT_EQ(Purchases(), 2u);
  EXPECT_EQ(MainData().HardCurrency(), 95);
  EXPECT_FALSE(Popups().CurrentPopup());
  ExpectInSync();
}

TEST_F(LostReplyTest, AServerThatFailsTheRepeatOfALostPaymentHasNotSaidWhetherThePaymentWentThrough) {
  ExpectError("The server could not answer");
  StartWith(0, 30);
  const struct {
    // How many sendings after the first one fail. With 1 there are three in all: one whose reply
    // is lost, one that fails and one that is answered.
    int failures;
    size_t sendings;
    bool isUnknown;
  } cases[] = {
      // The third sending gets the first one's answer.
      {1, 3, false},
      // Every repeat fails: the server has said nothing of the first sending.
      {Fault::ALWAYS, NewServerManager::MAX_RESENDS + 1u, true},
  };
  // What the balance should be after the current round: 30 + 65 = 95, then 95 + 65 = 160. It grows
  // in the unknown case as well, since the server did carry out that first sending.
  int crystals = 95;
  for (const auto& [failures, sendings, isUnknown] : cases) {
    SCOPED_TRACE(failures);
    const size_t before = Purchases();
    // The first sending is carried out and its reply cut off; the server then fails the repeats.
    Backend().AddFault({FaultKind::DropReply, "store"});
    Backend().AddFault({FaultKind::InternalError, "store", failures});
    BuyCrystals();
    if (isUnknown) {
      driver.WaitForText(Locale::Get("error_outcome_unknown"),
                         static_cast<float>(NewServerManager::RESEND_SECONDS));
      // A fault set to ALWAYS does not run out and has to be removed by hand.
      Backend().ClearFaults();
    }
    driver.Wait(3);
    EXPECT_EQ(Purchases() - before, sendings);
    EXPECT_FALSE(driver.ShowsText("Please try again"));
    // A popup may remain just where the outcome is unknown. A repeat that was answered in the end
    // must pass without a notice.
    EXPECT_EQ(bool(Popups().CurrentPopup()), isUnknown);
    EXPECT_TRUE(Server().IsIdle());
    EXPECT_EQ(MainData().HardCurrency(), crystals);
    EXPECT_EQ(Backend().SavedProgress().crystals, crystals);
    crystals += 65;
    Popups().HideAll();
    UIManager::Instance().HideAllWindows();
    driver.Step();
  }
  ExpectInSync();
}

TEST_F(LostReplyTest, AnOutcomeThatCannotBeLearnedIsToldWithoutAnInvitationToPayAgain) {
  ExpectError("Something went wrong with the network");
  StartWith(0, 30);
  // The server carries out the purchase, but no reply gets back.
  Backend().AddFault({FaultKind::DropReply, "store", Fault::ALWAYS});
  BuyCrystals();
  driver.WaitForText(Locale::Get("error_outcome_unknown"),
                     static_cast<float>(NewServerManager::RESEND_SECONDS));
  EXPECT_EQ(Purchases(), NewServerManager::MAX_RESENDS + 1u);
  EXPECT_FALSE(driver.ShowsText("Please try again"));
  // Opens the notice directly, so looking at it in four languages makes no further purchase. The
  // last check of Purchases() relies on this.
  CheckInAllLanguages("outcome_unknown", [] {
    Areas().Ui.ShowNotice({.titleKey = "error_title", .descriptionKey = "error_outcome_unknown"});
  });
  Popups().HideAll();
  // The profile came as soon as the server answered it.
  EXPECT_TRUE(Server().IsIdle());
  // No reply to the purchase ever arrived, so the 95 can have come only from the profile.
  EXPECT_EQ(MainData().HardCurrency(), 95);
  EXPECT_EQ(Purchases(), NewServerManager::MAX_RESENDS + 1u);
  ExpectInSync();
}

}  // namespace
}  // namespace velmora
