/*
 * Checks how a girl's figure is built, dressed, animated and hidden, and draws contact sheets of
 * the cast for the eye to judge. Most tests make a girl with GirlWithGifts, change what she owns
 * or may wear, and pass her to Figure, which mounts her bundle before it creates the figure.
 * ShownGifts then reads back from the skeleton what she really wears, and callbacks leave their
 * names in calls so that their order can be compared.
 */
#include "core/data/GirlRecords.h"
#include "engine/base/EnumName.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/Template.h"
#include "engine/ui/Image.h"
#include "girls/GirlsComponents.h"
#include "girls/figure/FigureDressing.h"
#include "girls/figure/UIGiftsController.h"
#include "girls/figure/UIGirl.h"
#include "support/SheetTest.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using enum UIGirl::GirlAnimationType;
using enum OutfitType;

// The contact sheets take these in two groups of four, and the photo sheet puts them in nine cells
// with one more picture, so a change of their number needs a change there.
constexpr std::array CAST{3, 4, 1, 2, 5, 6, 10, 11};
constexpr std::array GIFT_SLOTS{"hair", "ears", "neck", "wrist"};

/// She owns her four gifts, with the ids 1 to 4, and every outfit allows them.
std::shared_ptr<GirlStaticData> GirlWithGifts(int id) {
  auto girl = Share(GirlStaticData{.Id = id});
  for (const char* slot : GIFT_SLOTS) {
    // The size is read before the push, so the first gift gets id 1. For girl 3 its icon is
    // girl_3_gift_hair_icon.
    girl->Gifts.push_back(Share(GiftStaticData{.Id = static_cast<int>(girl->Gifts.size()) + 1,
                                               .IconResourceId = Format("girl_{0}_gift_{1}_icon", id, slot),
                                               .Owned = true}));
  }
  // Tests reach the outfits by index, so the order matters: 1 is Party.
  for (OutfitType type : {Standart, Party, Beach}) {
    girl->Outfits.push_back(Share(GirlOutfitInfo{.Type = type, .AvailableGifts = {1, 2, 3, 4}}));
  }
  return girl;
}

// The result follows the order of GIFT_SLOTS and not the order of dressing, so tests can compare
// it with ElementsAre.
std::vector<std::string> ShownGifts(UIGirl& figure) {
  std::vector<std::string> slots;
  for (const char* slot : GIFT_SLOTS) {
    if (!figure.GetSkeleton().ShownAttachment(slot).empty()) slots.push_back(slot);
  }
  return slots;
}

class FigureTest : public SheetTest {
 protected:
  FigureTest() { RegisterGirlsComponents(); }

  UIGirl& Figure(const UIGirl::UIGirlData& info, Node& parent = Canvas()) {
    Mount(Format("girl_{0}_base", info.Girl->Id));
    return *CreateGirlFigure(parent, info);
  }

  std::vector<std::string> calls;
};

TEST_F(FigureTest, InitScalesSortsAndDressesEvenUnderAHiddenParent) {
  // The parent is inactive while the figure is created, and the checks come after it is switched
  // on. They show that nothing of the setup is lost on the way.
  Node& hidden = Canvas().AddChild("Hidden", false);
  const UIGirl::UIGirlData info{.ScaleModifier = 0.75f,
                                .Girl = GirlWithGifts(4),
                                .SortingOrder = 350,
                                .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                .Outfit = Party,
                                .StartIdleAnimation = true};
  UIGirl& figure = Figure(info, hidden);
  hidden.SetActive(true);

  const SkeletonView& view = *hidden.GetBelow<SkeletonView>();
  EXPECT_EQ(view.GetNode().EffectiveSortingOrder(), 350);
  EXPECT_EQ(view.maskInteraction, MaskInteraction::VisibleInsideMask);
  EXPECT_EQ(figure.GetSkeleton().SkinName(), "Party");
  EXPECT_EQ(figure.Animation().Current(0)->animation->name, "Blinking");
  EXPECT_EQ(figure.InitialScale().x, 1);

  figure.Init(info);
  // Init multiplies the scale that the figure already has: 0.75 * 0.75 = 0.5625. That number is
  // exact in binary, so EXPECT_EQ will do.
  EXPECT_EQ(figure.LocalScale().x, 0.5625f);
  // With no modifier given the scale stays as it was. The skin falls back to Standart for this
  // outfit.
  figure.Init({.Girl = info.Girl, .Outfit = Gatcha2});
  EXPECT_EQ(figure.LocalScale().x, 0.5625f);
  EXPECT_EQ(figure.GetSkeleton().SkinName(), "Standart");
}

TEST_F(FigureTest, WearsOwnedGiftsThatTheOutfitAllowsAndThoseOfHerCurrentOneOncePlaying) {
  const auto girl = GirlWithGifts(3);
  girl->Gifts[0]->Owned = false;
  girl->Gifts[3]->IconResourceId = "odd_icon";
  // Hair (1) is not owned, ears (2) are not in this list, and wrist (4) has an icon that matches
  // no attachment. That leaves neck (3).
  girl->Outfits[1]->AvailableGifts = {1, 4, 3};

  UIGirl& figure = Figure({.Girl = girl, .Outfit = Party});
  EXPECT_THAT(ShownGifts(figure), ElementsAre("neck"));
  EXPECT_TRUE(WasLogged("has no attachment"));

  // She has no current outfit, which counts as the standard one.
  figure.PlayIdleAnimationLooped();
  // The standard outfit allows all four gifts, so the ears appear. Hair is still not owned and the
  // wrist still has no attachment. The skin does not follow the change of gifts and stays Party.
  EXPECT_THAT(ShownGifts(figure), ElementsAre("ears", "neck"));
  EXPECT_EQ(figure.GetSkeleton().SkinName(), "Party");

  // She has no outfit record of this type, so no gift is allowed.
  figure.SetOutfit(*girl, EventHalloween);
  EXPECT_THAT(ShownGifts(figure), testing::IsEmpty());
}

TEST(FigureDressing, KnowsTheGirlsWhoseRigsNameThingsApart) {
  EXPECT_EQ(FallbackSkin(3, Beach), "Bikini");
  EXPECT_EQ(FallbackSkin(3, Party), "Standart");
  EXPECT_EQ(FallbackSkin(4, Beach), "Standart");

  const auto worn = WornGifts(*GirlWithGifts(13), Standart);
  // The rig of girl 13 names its gifts after girl 12, and the hair gift alone of these two keeps a
  // file ending. Names built from the girl's own id would match nothing.
  EXPECT_EQ(worn.at(0).Name, "hair/girl_12_gift_hair.png");
  EXPECT_EQ(worn.at(1).Name, "ears/girl_12_gift_ears");
}

TEST_F(FigureTest, AnEmotionEndsTheIdleLoopFirstAndHooksFireOnce) {
  UIGirl& figure = Figure({.Girl = GirlWithGifts(3)});
  const auto note = [this](const char* what) {
    return Callback<TrackEntry&>(this, [this, what] { calls.push_back(what); });
  };
  figure.PlayIdleAnimationLooped({.OnEnd = note("idle ended"), .OnDispose = note("disposed")});
  driver.Step();

  // Two hooks under one owner, to show that adding a second does not replace the first.
  figure.OnCompleteAny.Add(note("hook"));
  figure.OnCompleteAny.Add(note("hook"));
  figure.PlayEmotion({.AnimationType = Positive, .Loop = true, .OnStart = note("started")});
  // Two loops are complete after 2.5 durations. Hooks that stayed would leave four entries, but
  // each is dropped after its first call, so there are two.
  driver.Wait(2.5f * figure.Animation().Duration("Positive"));
  EXPECT_THAT(calls, ElementsAre("idle ended", "started", "hook", "hook"));

  EXPECT_THROW(figure.PlayEmotion({.AnimationType = Blinking}), std::invalid_argument);
  // Both hooks are gone by now, and removing an owner that has none is an error.
  EXPECT_THROW(figure.OnCompleteAny.Remove(this), std::logic_error);
}

TEST_F(FigureTest, HideCallsBackInRealTimeAndOnlyWithADuration) {
  UIGirl& figure = Figure({.Girl = GirlWithGifts(3)});
  // Game time stands still, so a callback that still comes must be counting real time.
  Time().scale = 0;
  figure.Hide(0, {this, [this] { calls.push_back("at once"); }});
  figure.Hide(0.3f, {this, [this] { calls.push_back("later"); }});
  EXPECT_FALSE(figure.IsActive());
  // The callback belongs to the test and not to the figure, so it has to arrive even after the
  // figure is destroyed.
  figure.GetNode().Destroy();

  driver.Wait(0.25f);
  EXPECT_TRUE(calls.empty());
  // 0.25 + 0.1 seconds is past the 0.3 that was asked for. The callback with duration 0 has not
  // come at all.
  driver.Wait(0.1f);
  EXPECT_THAT(calls, ElementsAre("later"));
}

TEST_F(FigureTest, GiftImagesShowWhenOwnedAndFadeFromTheOtherEnd) {
  // Inactive until girlGifts is filled, so the controller has its images when it is switched on.
  // The images are then hidden until Init says which gifts are owned.
  Node& root = Canvas().AddChild("Gifts", false);
  Image& first = root.AddChild("First").Add<Image>();
  Image& second = root.AddChild("Second").Add<Image>();
  UIGiftsController& controller = root.Add<UIGiftsController>();
  controller.girlGifts.data = {{1, first}, {2, second}};
  root.SetActive(true);
  EXPECT_FALSE(second.IsActive());

  const auto girl = GirlWithGifts(3);
  girl->Gifts[0]->Owned = false;
  controller.Init(girl->Gifts);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());

  controller.DOFade(0.8f, 0.2f);
  // The fade to 0.8 starts from 0 at once, whatever the alpha was before.
  EXPECT_EQ(second.color.a, 0);
  driver.Wait(0.3f);
  EXPECT_FLOAT_EQ(second.color.a, 0.8f);
}

// A sprite that a rig names and its bundle lacks is a console error, so the sheets check the rigs as well.
TEST_F(FigureTest, ContactSheetsOfTheCast) {
  constexpr float SCALE = 0.29f;

  for (size_t first : {0, 4}) {
    const auto four = std::span(CAST).subspan(first, 4);
    NewSheet();
    int cell = 0;
    for (OutfitType outfit : {Standart, Party, Beach}) {
      for (int id : four) {
        UIGirl& figure =
            Figure({.ScaleModifier = SCALE, .Girl = GirlWithGifts(id), .Outfit = outfit}, Cell(cell++, 4, 4));
        // Each rig of the cast needs a skin for all three outfits. A fallback to another skin
        // would fail here.
        EXPECT_EQ(figure.GetSkeleton().SkinName(), EnumName(outfit));
        EXPECT_EQ(ShownGifts(figure).size(), GIFT_SLOTS.size());
      }
    }
    for (OutfitType outfit : {EventHalloween, EventMaristel, Gatcha1}) {
      // The event outfits are drawn for girl 3 alone, in cells 12 to 14 of the first sheet, after
      // the twelve cells of three outfits for four girls.
      if (first > 0) break;
      Figure({.ScaleModifier = SCALE, .Girl = GirlWithGifts(3), .Outfit = outfit}, Cell(cell++, 4, 4));
    }
    driver.Step();
    driver.Screenshot(Format("cast_outfits_{0}", first / 4 + 1), SHEET_WIDTH);

    NewSheet();
    cell = 0;
    for (int id : four) {
      for (auto mood : {Conversation, Positive, Negative}) {
        Figure({.ScaleModifier = SCALE, .Girl = GirlWithGifts(id)}, Cell(cell++, 3, 4))
            .PlayEmotion({.AnimationType = mood});
      }
    }
    driver.Wait(1.02f);
    driver.Screenshot(Format("cast_moods_{0}", first / 4 + 1), SHEET_WIDTH);
  }
}

TEST_F(FigureTest, ContactSheetOfTheAnimatedPhotos) {
  Mount("main");
  NewSheet();
  int cell = 0;
  for (int id : CAST) {
    Mount(Format("girl_{0}_base", id));
    Mount(Format("girl_{0}_additional", id));
    Instantiate(Format("girl_{0}_photo_9_animated", id), Cell(cell++, 3, 3))->SetScale(0.32f);
  }
  // The eight photos fill cells 0 to 7, so this one takes the last of the nine.
  Instantiate("empty_girl_2_full_standart", Cell(cell, 3, 3));
  driver.Wait(3.2f);
  driver.Screenshot("cast_animated_photos", 1080);
}

}  // namespace
}  // namespace velmora
