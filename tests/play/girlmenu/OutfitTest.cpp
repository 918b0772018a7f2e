/*
 * Checks the wardrobe at two levels: the order that SortOutfits gives a hand-made girl, with no
 * game running, and the outfit screen, reached through a visit to a girl. The screen tests follow
 * a tap on a tile to the preview figure, to the request that is sent and to the outfit worn after
 * a sync.
 */
#include "GirlsPlayTest.h"
#include "engine/scene/Screen.h"
#include "engine/skeleton/SkeletonView.h"
#include "girls/figure/UIGirl.h"
#include "girls/outfits/OutfitOrder.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(OutfitOrderTest, TheWornOneStandsInTheMiddleAndLockedOnesFlankTheRest) {
  GirlStaticData girl;
  for (int id = 0; id < 7; ++id) {
    girl.Outfits.push_back(Share(GirlOutfitInfo{.Id = id, .Type = OutfitType(id), .IsAvailable = id < 4}));
  }
  // The girl is shared by all the calls, so each one changes what she wears, and locking her
  // outfits further down affects the last call alone.
  const auto order = [&](int worn) {
    girl.CurrentOutfit = girl.Outfits[worn];
    std::vector<int> ids;
    for (const auto& outfit : SortOutfits(girl)) ids.push_back(outfit->Id);
    return ids;
  };
  // Index 3 is the middle of the seven. With 3 worn, the available outfits read 0 3 2 1, as if 1
  // and 3 had changed places. With 5 worn, which is locked, 5 stays at the end and 1 keeps the
  // middle.
  EXPECT_THAT(order(3), ElementsAre(6, 4, 0, 3, 2, 1, 5));
  EXPECT_THAT(order(5), ElementsAre(6, 4, 0, 1, 2, 3, 5));
  for (const auto& outfit : girl.Outfits) outfit->IsAvailable = false;
  EXPECT_THAT(order(0), ElementsAre(6, 4, 2, 0, 1, 3, 5));
}

/// Marina's strip reads Maristel, Party, Standart (worn), Beach, Halloween and the gacha's, of which only the
/// middle two are hers.
class OutfitTest : public GirlsPlayTest {
 protected:
  void Open(int girlId) {
    Visit(girlId);
    driver.Tap("OutfitButton");
    driver.WaitFor("OutfitScreen");
  }

  UIGirl& Preview() { return *driver.Find("OutfitScreen/Girl")->GetBelow<UIGirl>(); }
  bool IsSilhouette() { return Preview().GetNode().GetBelow<SkeletonView>()->color == Color::Grey(0); }
};

TEST_F(OutfitTest, AnAvailableOutfitIsSavedAndALockedOneOnlyTriedOn) {
  StartWith();
  Open(MARINA);
  driver.Tap("Tile[2]");
  driver.Tap("Tile[3]");
  EXPECT_EQ(Girl(MARINA)->WornOutfitType(), OutfitType::Beach);
  driver.Wait(0.5f);
  CheckScreen("outfits");

  InAllLanguages([&](const std::string& suffix) {
    driver.Tap("Tile[4]");
    driver.Wait(0.5f);
    EXPECT_EQ(driver.TextOf("UnlockText"), Locale::Get("outfit_eventhalloween_unlock"));
    CheckScreen("outfits_locked" + suffix);
  });
  EXPECT_TRUE(IsSilhouette());
  EXPECT_FALSE(driver.IsShown("ViewButton"));

  driver.Tap("Tile[3]");
  EXPECT_FALSE(IsSilhouette());
  EXPECT_FALSE(driver.IsShown("LockPart"));
  WaitForServer();
  // The run tapped the worn tile, Beach, Halloween once per language and Beach again. Two requests
  // therefore mean that neither the worn nor the locked tile sent one, and that choosing Beach a
  // second time did.
  EXPECT_THAT(Sent("save_outfit"), ElementsAre(HasSubstr("10302"), HasSubstr("10302")));
  Sync();
  EXPECT_EQ(Girl(MARINA)->WornOutfitType(), OutfitType::Beach);
  driver.Back();
  driver.WaitFor<UIDialogWindow>();
}

TEST_F(OutfitTest, ViewModeComesAndGoesAndTheNextGirlGetsHerOwnWardrobe) {
  StartWith([](Progress& progress) { progress.items[10401] = 1; });
  Open(MARINA);
  // The scale is read before the tap, because view mode multiplies it by 1.1 and leaving that mode
  // has to bring back this value.
  const float scale = Preview().LocalScale().x;
  driver.Tap("ViewButton");
  driver.Wait(0.6f);
  EXPECT_FLOAT_EQ(Preview().LocalScale().x, scale * 1.1f);
  EXPECT_FALSE(driver.IsShown("Strip") || driver.IsShown("TopGroup"));
  CheckScreen("outfits_view");

  driver.Tap("ViewButton");
  driver.Wait(0.6f);
  EXPECT_FLOAT_EQ(Preview().LocalScale().x, scale);
  EXPECT_FALSE(driver.IsShown("OutfitScreen/Glow"));
  driver.Tap("OutfitScreen/BackButton");

  Screen::SetHeight(Screen::MAX_HEIGHT);
  // The screen opens a second time, for another girl and in a taller window, so tiles left over
  // from Marina's wardrobe would upset the count.
  Open(GUIDE);
  EXPECT_EQ(driver.FindAll("Strip/Tile").size(), Girl(GUIDE)->Outfits.size());
  CheckScreen("outfits_tall");
}

}  // namespace
}  // namespace velmora
