/*
 * Plays through the shop as a player would, opening tabs, buying packs and reading the cards, then
 * compares the balances and the words shown with exact expectations. Several tests first edit the
 * pack records in StaticData or switch a promotion, and then look at what the catalogue or the
 * cards make of it. Such edits have to come before the catalogue is built or the tab is opened.
 * Balances start from zero through StartWith(0, 0), so an expected amount is the running sum of
 * what that test has bought.
 */
#include "ShopPlayTest.h"
#include "core/data/StaticData.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/Payment.h"
#include "ui/shop/UIShopController.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ShopTest : public ShopPlayTest {
 protected:
  void Open(MenuButtonType tab, bool isForced = true) {
    UIManager::Instance().ShowWindow<UIShopController>(tab, isForced);
    driver.Wait(0.5f);
  }
  // Gives the shared record itself, not a copy, so a write through it changes what the shop reads
  // afterwards.
  static std::shared_ptr<ShopPackInfo> Pack(int id) { return FindById(StaticData::Data().ShopPacks, id); }
  static std::vector<int> Ids(const Records<ShopPackInfo>& packs) {
    std::vector<int> ids;
    for (const auto& pack : packs) ids.push_back(pack->Id);
    return ids;
  }
};

TEST_F(ShopTest, APackFromEachTabArrivesAndAStarterPackIsSoldOnce) {
  StartWith(0, 0);
  driver.Tap("ShopTab");
  driver.WaitFor("SalesPanel");
  EXPECT_THAT(Reported("show_ui_screen"), testing::Contains(HasSubstr("shop_screen")));
  EXPECT_TRUE(driver.ShowsText("no real money"));

  driver.Tap("ShopScreen/CrystalsTab");
  BuyPack("CrystalsPanel/Pack[1]");
  EXPECT_EQ(MainData().HardCurrency(), 65);
  driver.Tap("ShopScreen/CashTab");
  BuyPack("CashPanel/Pack[5]");
  EXPECT_EQ(MainData().SoftCurrency(), 36000);

  driver.Tap("ShopScreen/SalesTab");
  BuyPack("SalesPanel/Pack[0]");
  // The sale pack adds 40 crystals to the 65 bought above.
  EXPECT_EQ(MainData().HardCurrency(), 105);
  EXPECT_FALSE(driver.ShowsText("Holiday kit"));
  ExpectInSync();
  driver.Back();
  driver.WaitUntilGone("ShopScreen");

  Restart();
  Settle();
  Open(MenuButtonType::Sales);
  // Stops the test here if the pack bought before the restart is on sale again, as the purchases
  // below count on exactly two being left.
  ASSERT_EQ(driver.FindAll("SalesPanel/Pack").size(), 2u);
  BuyPack("SalesPanel/Pack[0]");
  // The same index again: the card just bought has gone, and the last one has moved up into its
  // place.
  BuyPack("SalesPanel/Pack[0]");
  EXPECT_TRUE(driver.IsShown("CrystalsPanel"));
  EXPECT_TRUE(driver.IsShown("SalesTab/Disabled"));

  Settle();
  // An unforced request for Cash leaves the shop on Crystals; the forced one below does switch it.
  Open(MenuButtonType::Cash, false);
  EXPECT_TRUE(driver.IsShown("CrystalsPanel"));
  Open(MenuButtonType::Cash, true);
  EXPECT_TRUE(driver.IsShown("CashPanel"));
  ShowShopPopup(MenuButtonType::Sales);
  driver.WaitFor("CrystallShopPopup/CrystalsPanel");
}

TEST_F(ShopTest, TwoPressesOnACardAskOnceAndARefusalBuysNothing) {
  StartWith(0, 0);
  Open(MenuButtonType::Crystals);
  Button& card = *driver.WaitFor("CrystalsPanel/Pack").Get<Button>();
  card.Click();
  // No frame passes between the two clicks. Had each raised its own question, the single Back
  // below would leave one standing.
  card.Click();
  driver.Back();
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_EQ(MainData().HardCurrency(), 0);

  // The refusal must not leave the card dead: the same card still sells its 30 crystals.
  BuyPack("CrystalsPanel/Pack[0]");
  EXPECT_EQ(MainData().HardCurrency(), 30);
}

TEST_F(ShopTest, PromotionsSwapTheCardsWhileTheyRun) {
  StartWith(0, 0);
  Open(MenuButtonType::Crystals);
  const auto expectFirstCard = [&](const char* layout, const char* amount, const char* price) {
    EXPECT_EQ(driver.FindAll(Format("CrystalsPanel/Pack/{0}", layout)).size(), 6u);
    EXPECT_EQ(driver.FindAll("CrystalsPanel/Pack").size(), 6u);
    EXPECT_EQ(driver.TextOf("CrystalsPanel/Pack/Value"), amount);
    EXPECT_EQ(driver.TextOf("CrystalsPanel/Pack/PriceValue"), price);
  };

  // The shop is not opened again in this test, so the cards have to change while it stands open.
  // The discount halves the price, 2 credits to 1, and keeps the amount; the multiplier doubles
  // the amount, 30 to 60, and keeps the price.
  SetPromo(PromoType::Discount, true);
  expectFirstCard("Discount", "30 crystals", "1 credit");
  EXPECT_EQ(driver.TextOf("DiscountOldPriceValue"), "2 credits");
  CheckScreen("shop_discount");
  SetPromo(PromoType::Discount, false);
  expectFirstCard("Base", "30 crystals", "2 credits");

  SetPromo(PromoType::Multiplier, true);
  expectFirstCard("Multiple", "60 crystals", "2 credits");
  EXPECT_EQ(driver.TextOf("MultipleOldValue"), "30 crystals");
  CheckScreen("shop_multiplier");
  BuyPack("CrystalsPanel/Pack[0]");
  // The purchase credits the multiplied amount that the card shows, not the base 30.
  EXPECT_EQ(MainData().HardCurrency(), 60);
  SetPromo(PromoType::Multiplier, false);
  expectFirstCard("Base", "30 crystals", "2 credits");
}

TEST_F(ShopTest, PacksAreOrderedByWholePricesAndTheScreenFeaturesSales) {
  StartWith(0, 0);
  Pack(11)->Price = "$50";
  Pack(14)->Price = "4.99";
  Pack(16)->Price = "free";
  Pack(12)->IsActive = false;
  // Moves pack 3 to the front of the featured order only; by price it still comes last.
  Pack(3)->ShopPreviewOrder = 1;

  const ShopCatalogue screen = ShopCatalogue::Current(ShopCatalogue::SalesOrder::FeaturedFirst);
  // "$50" puts 11 last in spite of its sign, "free" neither fails nor goes ahead of "4.99", and
  // the inactive 12 is left out.
  EXPECT_THAT(Ids(screen.crystals), ElementsAre(14, 16, 13, 15, 11));
  EXPECT_THAT(Ids(screen.sales), ElementsAre(3, 1, 2));
  EXPECT_THAT(Ids(ShopCatalogue::Current(ShopCatalogue::SalesOrder::ByPrice).sales), ElementsAre(1, 2, 3));
}

TEST_F(ShopTest, CardsShowUnusualPacks) {
  StartWith(0, 0);
  SetPromo(PromoType::Discount, true);
  // With the discount running, the first crystal card is pack 111. A price written with a sign is
  // shown as it stands, with no old price beside it.
  Pack(111)->Price = "$1";
  Pack(111)->GirlId = 2;
  Pack(111)->Items.push_back(Pack(1)->Items.back());
  // A pack whose last item turns ads off shows the ads description in place of its title.
  Pack(2)->Items.back()->Type = ItemType::InterstitialAdsDisable;

  Open(MenuButtonType::Crystals);
  EXPECT_EQ(driver.TextOf("CrystalsPanel/Pack[0]/PriceValue"), "$1");
  EXPECT_FALSE(driver.IsShown("CrystalsPanel/Pack[0]/DiscountOldPriceValue"));
  EXPECT_EQ(driver.TextOf("CrystalsPanel/Pack[0]/Item[0]"), "x 1");
  EXPECT_EQ(driver.TextOf("CrystalsPanel/Pack[0]/Item[1]"), "x 2");
  CheckScreen("shop_unusual_pack");

  driver.Tap("ShopScreen/SalesTab");
  EXPECT_TRUE(driver.IsShown("SalesPanel/Pack[1]/AdsDescription"));
  EXPECT_FALSE(driver.IsShown("SalesPanel/Pack[1]/MainTitle"));
  EXPECT_EQ(driver.TextOf("SalesPanel/Pack[2]/MainTitle"), "MEET ELISE");
  EXPECT_EQ(driver.TextOf("SalesPanel/Pack[2]/DiscountBadge"), "50%");
  Locale::Change(LocalizationLanguage::Japanese);
  Open(MenuButtonType::Sales);
  // The English title ends with the name, while the Japanese one has to begin with it.
  EXPECT_THAT(driver.TextOf("SalesPanel/Pack[2]/MainTitle"), testing::StartsWith(Locale::Get("girl_2_name")));
}

TEST_F(ShopTest, CardsCountThePuzzleEventsPointsOnlyWhileItRuns) {
  StartWith(0, 0);
  SetPromo(PromoType::Discount, true);
  Open(MenuButtonType::Crystals);
  EXPECT_EQ(driver.WaitFor("CrystalsPanel/Pack/BerryTransform").ChildCount(), 0);

  StaticData& data = StaticData::Data();
  data.Profile.PuzzleEventData.isActive = data.Profile.PuzzleEventData.isConditoinFulfilled = true;
  data.PuzzleEventData.ScorePerDollars = 2;
  Pack(111)->IntPrice = 499;
  Open(MenuButtonType::Crystals);
  // 499 stands for 4.99, which at 2 points per dollar makes 9.98, cut to 9. Rounding the price
  // first would give 8 or 10. The pattern has to match the whole text, so "19" or "9.98" would
  // fail.
  EXPECT_THAT(driver.TextOf("CrystalsPanel/Pack[0]/BerryTransform"), testing::MatchesRegex("[+]?9"));
  CheckScreen("shop_event_points");
  Open(MenuButtonType::Sales);
  CheckScreen("shop_sales_event_points");
}

TEST_F(ShopTest, EveryPageFitsInEveryLanguage) {
  Start({.sampleSave = "events"});
  Settle();
  CheckInAllLanguages("shop_sales", [&] { Open(MenuButtonType::Sales); });
  CheckInAllLanguages("shop_cash", [&] { Open(MenuButtonType::Cash); });
  CheckInAllLanguages("shop_popup", [] { ShowShopPopup(MenuButtonType::Crystals); });

  Settle();
  Screen::SetHeight(Screen::MAX_HEIGHT);
  SetPromo(PromoType::Discount, false);
  SetPromo(PromoType::Multiplier, false);
  Open(MenuButtonType::Crystals);
  CheckScreen("shop_tall");
  // On the tallest screen the cards have to fill the panel's height, to within 5 units.
  EXPECT_NEAR(driver.WaitFor("CrystalsPanel/Cards").Size().y, driver.WaitFor("CrystalsPanel").Size().y, 5);
  Open(MenuButtonType::Sales);
  CheckScreen("shop_sales_tall");
  EXPECT_FALSE(driver.IsShown("Watermark"));

  Screen::SetHeight((Screen::MIN_HEIGHT + Screen::MAX_HEIGHT) / 2);
  SetPromo(PromoType::Discount, true);
  Open(MenuButtonType::Cash);
  CheckScreen("shop_middling");
  // A plain tap rather than BuyPack, since the question has to be still open for the picture.
  driver.Tap("CashPanel/Pack");
  driver.Wait(0.5f);
  CheckScreen("store_confirmation");
}

}  // namespace
}  // namespace velmora
