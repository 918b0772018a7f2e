/*
 * Buys gallery space through the popup with the packs and compares what the client shows with what
 * the local server has saved. A test sets up photos, places and balances, brings up the offer from
 * the phone, with `OfferLargerGallery` or by asking for room for a photo, and then presses a pack
 * with `Choose`. Callbacks, charges and quest progress are written to `notes` as text, so their
 * order can be compared as one list.
 */
#include "girls/photos/GalleryPurchase.h"

#include "PhonePlayTest.h"
#include "core/Areas.h"
#include "map/quests/QuestManager.h"
#include "match3/flow/Match3GameplayManager.h"
#include "support/MatchBot.h"
#include "support/ReplyTroubles.h"
#include "ui/screens/UIManager.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Two places for 300 in cash, and five for 9 crystals.
constexpr int CASH_PACK = 0;
constexpr int CRYSTAL_PACK = 1;

class GalleryPurchaseTest : public PhonePlayTest {
 protected:
  // The popup with the packs has to be open already. The server is waited for here, so the caller
  // can compare balances and requests straight away.
  void Choose(int pack) {
    driver.Tap(Format("BuyGalleryPopup/Pack[{0}]/BuyButton", pack));
    WaitForServer();
  }

  /// A callback that writes down its name, with the crystals held at that moment.
  Callback<> Noting(std::string name) {
    // The lambda holds a bare `this`, so the callback must not be called once the test object is
    // gone.
    return Callback<>::Unowned(
        [this, name] { notes.push_back(Format("{0} {1}", name, MainData().HardCurrency())); });
  }

  std::vector<std::string> notes;
};

TEST_F(GalleryPurchaseTest, APackUnlocksThePhotosAndTheServerAgrees) {
  StartWith({301, 302, 303}, 1, [](localserver::Player& player) { player.progress.crystals = 9; });
  OpenPhone();
  InEveryLanguage([&](std::string_view language) {
    // Closing the popup first makes each pass open it anew in its own language. The one from the
    // last pass stays open for `Choose` below.
    Popups().HideAll();
    driver.Tap("MoreMemory");
    driver.Wait(0.5f);
    CheckScreen(Format("gallery_packs_{0}", language));
  });
  Choose(CRYSTAL_PACK);

  EXPECT_EQ(MainData().HardCurrency(), 0);
  // One place and the pack's five make 6, so the two photos that had no place lose their shadows.
  EXPECT_EQ(driver.TextOf("Memory"), "3 of 6 photos");
  EXPECT_EQ(Count("LockedShadow"), 0u);
  // The request names the places added, 5, not the new total of 6. A second request would fail the
  // match too.
  EXPECT_THAT(Sent("update_gallery_size"), ElementsAre(R"({"size":5})"));
  ExpectInSync();
}

TEST_F(GalleryPurchaseTest, EachSiteKeepsItsOrder) {
  struct Case {
    std::function<void()> open;
    std::vector<std::string> steps;
  };
  // Returns a function, so the offer is made when the loop reaches the case and not while the
  // table is built.
  const auto offer = [](GallerySite site) { return [site] { OfferLargerGallery(site); }; };
  const auto note = [&](std::string step) {
    const bool hasToast = Tooltips().GetNode().GetBelow<UICashIncomeTooltip>(Hidden::Include);
    notes.push_back(hasToast ? step + " after the toast" : step);
  };
  const auto room = Callback<>::Unowned([&] { note("room"); });
  const std::vector<std::string> usual = {"grown", "charged", "SpendHardCurrency 9", "ResizeGallery 1"};
  const Case cases[] = {
      {offer(GallerySite::Phone), usual},
      {offer(GallerySite::PuzzleEventStart), usual},
      {offer(GallerySite::LeagueChanged),
       {"grown", "charged", "SpendHardCurrency 9 after the toast", "ResizeGallery 1 after the toast"}},
      {[&] { MakeRoomForQuestPhoto(room); },
       {"grown", "charged", "SpendHardCurrency 9", "ResizeGallery 1", "room"}},
      {[&] { MakeRoomForMatchPhoto(room, {}); },
       {"grown", "room", "charged", "SpendHardCurrency 9", "ResizeGallery 1"}}};

  // Without an edit, the crystals come from the sample save, which has to cover five packs of 9,
  // so 45.
  StartWith({301}, 0);
  // Takes the place of the real quest handler, so progress is written down here instead of being
  // counted.
  Areas().Quests.UpdateQuestProgress = [&](QuestGoalType goal, int amount, std::optional<int>) {
    note(Format("{0} {1}", EnumName(goal), amount));
  };
  for (const Case& site : cases) {
    // With no places, the one photo is already too many, so the two calls that make room have to
    // offer a pack instead of going on at once.
    MainData().SetPhotoMaxCount(0);
    site.open();
    driver.Wait(0.5f);
    notes.clear();
    // `crystals` is read when the handler is added, before the purchase. A change that leaves the
    // balance as it was is noted as "grown", and one after the balance has moved as "charged".
    MainData().OnMainDataChanged.Add(&Popups(), [&, crystals = MainData().HardCurrency()] {
      note(MainData().HardCurrency() == crystals ? "grown" : "charged");
    });
    Choose(CRYSTAL_PACK);
    MainData().OnMainDataChanged.Remove(&Popups());
    EXPECT_EQ(notes, site.steps);
    // A toast left from this site would add "after the toast" to the steps of the next.
    driver.WaitUntil([] { return !Tooltips().GetNode().GetBelow<UICashIncomeTooltip>(Hidden::Include); });
  }
}

TEST_F(GalleryPurchaseTest, APromotionHalvesTheCharge) {
  StartWith({}, 1, [](localserver::Player& player) {
    player.progress.crystals = 9;
    player.Begin(localserver::HappeningKind::Promo, static_cast<int>(PromoType::HardHalfSpending) + 1);
  });
  OfferLargerGallery(GallerySite::LeagueChanged);
  Choose(CRYSTAL_PACK);
  // Half of 9 is rounded down, so 4 crystals are charged and 5 remain.
  EXPECT_EQ(MainData().HardCurrency(), 5);
  ExpectInSync();
}

TEST_F(GalleryPurchaseTest, APackEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  // 30 crystals cover three packs of 9. A list with more paid troubles needs a larger balance.
  StartWith({}, 1, [](localserver::Player& player) { player.progress.crystals = 30; });
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // The player is carried over from one trouble to the next, so the outcome is measured against
    // the state just before each.
    const int crystals = Backend().SavedProgress().crystals;
    const int size = Backend().SavedProgress().gallery_size;
    const size_t sentBefore = Sent("update_gallery_size").size();
    const std::string questsBefore = SavedQuests(Backend());
    trouble(Backend(), "update_gallery_size");
    OfferLargerGallery(GallerySite::LeagueChanged);
    Choose(CRYSTAL_PACK);
    // A fault that was not used up would otherwise hit the next pass.
    Backend().ClearFaults();
    EXPECT_EQ(Sent("update_gallery_size").size() - sentBefore, sendings);
    if (!isPaid) EXPECT_EQ(SavedQuests(Backend()), questsBefore) << "counted for a quest";
    EXPECT_EQ(Backend().SavedProgress().crystals, crystals - (isPaid ? 9 : 0));
    EXPECT_EQ(Backend().SavedProgress().gallery_size, size + (isPaid ? 5 : 0));
    // Paid or not, the client has to end with the server's numbers, even when the reply that
    // carried them was lost.
    EXPECT_EQ(MainData().HardCurrency(), Backend().SavedProgress().crystals);
    EXPECT_EQ(MainData().PhotoMaxCount(), Backend().SavedProgress().gallery_size);
    EXPECT_FALSE(UIManager::Instance().IsLocked());
    ExpectInSync();
    Popups().HideAll();
  }
}

TEST_F(GalleryPurchaseTest, AShortfallLeadsThroughTheShop) {
  StartWith({301, 302}, 1, [](localserver::Player& player) { player.progress.cash = 299; });
  OpenPhone();
  driver.Tap("Thumbnail[1]/Photo");
  Choose(CASH_PACK);
  // The player has 299 of the 300 in cash, so the toast names a shortfall of 1.
  WaitForToastSeen(Locale::Get("not_enough_cash_description", 1));
  EXPECT_THAT(Sent("update_gallery_size"), IsEmpty());

  driver.Tap("CashPanel/Pack[0]");
  driver.Tap("InformPopup/ConfirmButton");
  // The gallery pack is not pressed again: once cash has been bought, the purchase goes on by
  // itself and 1 + 2 places make 3.
  driver.WaitUntil([] { return MainData().PhotoMaxCount() == 3; });
  WaitForServer();
  ExpectInSync();
}

TEST_F(GalleryPurchaseTest, ADatesPhotoWaitsForRoomAndGoesOnBeforeTheCharge) {
  StartWith({301, 302, 303, CROSSPROMO_PHOTO}, 3,
            [](localserver::Player& player) { player.progress.crystals = 9; });
  // Goes on at once: the promo picture is not counted, and the other three fit the three places.
  MakeRoomForMatchPhoto(Noting("room"), Noting("declined"));

  Backend().EditPlayer([](localserver::Player& player) { player.progress.gallery_size = 0; });
  Sync();
  MakeRoomForMatchPhoto(Noting("room"), Noting("declined"));
  driver.Back();
  MakeRoomForMatchPhoto(Noting("room"), Noting("declined"));
  // This pack leads to the crystal shop, and going back from there counts as declining, like going
  // back from the offer itself.
  Choose(2);
  driver.WaitFor("CrystallShopPopup");
  driver.Back();
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("room 9", "declined 9", "declined 9"));

  MakeRoomForMatchPhoto(Noting("room"), Noting("declined"));
  Choose(CASH_PACK);
  // Two places are still too few for three photos, so the callback waits for the next pack, which
  // makes 7.
  EXPECT_THAT(notes, IsEmpty());
  Choose(CRYSTAL_PACK);
  // The balance noted is still 9, as the callback runs before the charge. For a quest's photo, in
  // the next test, it is 0.
  EXPECT_THAT(notes, ElementsAre("room 9"));
  ExpectInSync();
}

TEST_F(GalleryPurchaseTest, AQuestsPhotoCountsEveryPictureAndGoesOnAfterTheCharge) {
  StartWith({301, 302, CROSSPROMO_PHOTO}, 0,
            [](localserver::Player& player) { player.progress.crystals = 9; });
  MakeRoomForQuestPhoto(Noting("room"));
  Choose(CASH_PACK);
  // The promo picture counts here, so there are three pictures for two places.
  EXPECT_THAT(notes, IsEmpty());
  Choose(CRYSTAL_PACK);
  EXPECT_THAT(notes, ElementsAre("room 0"));
}

TEST_F(GalleryPurchaseTest, AWonPhotoIsShownOnceTheFullGalleryHasGrown) {
  constexpr int POPPY = 4;
  constexpr int PHOTO_QUEST = 14;
  StartWith({401}, 1, [&](localserver::Player& player) { player.progress.girls.at(POPPY).hearts = 1; });
  MainData().SetSelectedGirl(FindById(StaticData::Data().Girls, POPPY));
  MainData().SetSelectedZone(PlayerData().ZonesData.at(ZoneType::Square));
  Match3GameplayManager::Instance().StartGame(MatchGameMode::Game);
  MatchBot(driver).Win();
  driver.Tap("Match3ResultPopup/ConfirmButton");
  // Photo 401 holds the only place, so the one just won waits for the pack and then opens without
  // a further tap.
  Choose(CASH_PACK);
  driver.WaitFor("PhotoPopup/CloseButton");
  EXPECT_EQ(ViewedPhoto(), 402);
  Settle();

  // Photo 403 takes the last of the 1 + 2 places, so the quest's photo needs a pack of its own.
  // The goal is set on the server and has to be synced before the reward is taken.
  Backend().EditPlayer([&](localserver::Player& player) {
    player.GivePhoto(403);
    player.progress.quests[PHOTO_QUEST].goals[141] = 4;
  });
  Sync();
  Quests().TakeQuestReward(PHOTO_QUEST, false);
  Choose(CASH_PACK);
  driver.Tap("NewPhotoPopup/ViewButton");
  EXPECT_EQ(ViewedPhoto(), 405);
  ExpectInSync();
}

}  // namespace
}  // namespace velmora
