/*
 * Swipes, taps and drags in the photo viewer and checks which photo is shown, what is hidden and
 * when the viewer closes. The tests open it from the phone's thumbnails, so its pages follow the
 * chosen filter, while the gallery's capacity decides where they end. The last test shows the
 * popups directly instead. Distances on both sides of a limit are tried, so changing a limit means
 * changing them too.
 */
#include "PhonePlayTest.h"
#include "engine/audio/Speakers.h"
#include "engine/scene/Screen.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;

// The finger moves left to bring in the next page.
constexpr Vec2 NEXT{-400, 0};
constexpr Vec2 PREVIOUS{400, 0};

using PhotoViewerTest = PhonePlayTest;

TEST_F(PhotoViewerTest, SwipesReachEveryUnlockedPageAndThenOfferALargerGallery) {
  // The promo picture takes no place, so 301 and 309 have the two there are and 401 is locked.
  StartWith({301, CROSSPROMO_PHOTO, 309, 401}, 2);
  OpenPhone();
  OpenPhoto(0);
  // There is no page before the first, so this must change nothing. The next swipe, of 119, is one
  // short of turning the page.
  Swipe(PREVIOUS);
  Swipe({-119, 0});
  EXPECT_EQ(ViewedPhoto(), 301);
  CheckScreen("viewer_photo");

  Swipe({-120, 0});
  EXPECT_EQ(ViewedPhoto(), CROSSPROMO_PHOTO);
  CheckScreen("viewer_crosspromo");
  driver.Tap("CrosspromoButton");
  EXPECT_THAT(openedUrls, ElementsAre("https://example.org/amberlo/android"));

  std::vector<std::string> voices;
  Service<Speakers>().OnPlay.Add(this, [&](const AudioClip& clip) {
    // Other sounds may play as well, so only the names of voice clips are kept.
    if (clip.name.find("_voice_") != std::string::npos) voices.push_back(clip.name);
  });
  Swipe(NEXT);
  EXPECT_EQ(ViewedPhoto(), 309);
  EXPECT_TRUE(driver.ShowsText(Locale::Get("girl_3_message_photo_9")));
  EXPECT_THAT(voices, ElementsAre(testing::StartsWith("girl_3_voice_"))) << "Her message is spoken";
  CheckScreen("viewer_animated");

  Swipe(NEXT);
  Swipe(NEXT);
  EXPECT_EQ(ViewedPhoto(), 309);
  // Swiping on towards the locked photo does not interrupt the viewer. The offer comes when it is
  // closed.
  EXPECT_FALSE(driver.IsShown("BuyGalleryPopup"));
  driver.Tap("PhotoPopup/CloseButton");
  driver.WaitFor("BuyGalleryPopup");
  driver.Back();
  EXPECT_FALSE(Popups().CurrentPopup());
}

TEST_F(PhotoViewerTest, ATapHidesAComicsBubblesAndASwipeDoesNot) {
  StartWith({COMICS_PHOTO, 301, COMICS_PHOTO + 7}, 10);
  OpenPhone();
  OpenPhoto(0);
  InEveryLanguage([&](std::string_view language) {
    driver.Wait(0.4f);
    CheckScreen(Format("viewer_comics_{0}", language));
  });
  Swipe(NEXT);
  Swipe(PREVIOUS);
  // The swipes began and ended on the page without counting as a tap, so the bubbles are still
  // there.
  EXPECT_TRUE(driver.IsShown("Slot[1]/Panel1/Left"));
  driver.Tap("Slot[1]/Comics/Button");
  EXPECT_FALSE(driver.IsShown("Slot[1]/Panel1/Left"));

  Screen::SetHeight(Screen::MAX_HEIGHT);
  Swipe(NEXT);
  Swipe(NEXT);
  CheckScreen("viewer_comics_tall");
}

TEST_F(PhotoViewerTest, AFilteredListIsLockedWhereTheGalleryIs) {
  StartWith({301, 401, 402, 302, 303}, 4);
  OpenPhone();
  ChooseFilter(4);
  OpenPhoto(0);
  Swipe(NEXT);
  Swipe(NEXT);
  // The filter leaves 301, 302 and 303, but 303 is fifth in a gallery with four places. The second
  // swipe therefore stays on 302.
  EXPECT_EQ(ViewedPhoto(), 302);
  Swipe(PREVIOUS);
  EXPECT_EQ(ViewedPhoto(), 301);
}

TEST_F(PhotoViewerTest, OnlyALongSwipeDownCloses) {
  StartWith({301, 302}, 10);
  OpenPhone();
  OpenPhoto(0);
  Swipe({0, -640});
  EXPECT_EQ(driver.WaitFor("PhotoPopup").opacity, 1);

  // A drag stays vertical, and one that ends above its start leaves nothing behind.
  driver.Press({540, 1100});
  driver.MoveTo({540, 800});
  // Ends 440 to the left, enough to turn a page, and 200 above the start. Since the drag began
  // downwards, neither a page turn nor a shift of the page may remain.
  driver.MoveTo({100, 1300});
  driver.Release();
  driver.Wait(0.4f);
  EXPECT_EQ(ViewedPhoto(), 301);
  EXPECT_EQ(driver.WaitFor("PhotoPopup").opacity, 1);
  EXPECT_EQ(driver.WaitFor("Slot[1]").LocalPosition(), Vec2());
  Swipe(NEXT);
  EXPECT_EQ(ViewedPhoto(), 302);

  // The first tap hides the bubble and the close button, and the second brings them back.
  for (const bool isShown : {false, true}) {
    driver.Tap("MessageAreaButton");
    EXPECT_EQ(driver.IsShown("PhotoPopup/Bubble"), isShown);
    EXPECT_EQ(driver.IsShown("PhotoPopup/CloseButton"), isShown);
  }

  Swipe({0, -641});
  EXPECT_FALSE(driver.IsShown("PhotoPopup"));
  EXPECT_FALSE(UIManager::Instance().IsLocked());

  // The lock ends with the viewer, even when it does not get to finish its slide.
  OpenPhoto(0);
  // Closing locks the input while the viewer slides out. `HideAll` cuts the slide short, and the
  // lock has to be released all the same.
  Popups().CurrentPopup()->Close();
  EXPECT_TRUE(UIManager::Instance().IsLocked());
  Popups().HideAll();
  driver.Step();
  EXPECT_FALSE(UIManager::Instance().IsLocked());
}

TEST_F(PhotoViewerTest, ABorrowedGirlsPhotoIsVeiledWhileHerEventRuns) {
  StartWith({606}, 10,
            [](localserver::Player& player) { player.Begin(localserver::HappeningKind::BorrowGirl, 1); });
  OpenPhone();
  EXPECT_TRUE(driver.IsShown("Thumbnail/Blur"));
  OpenPhoto(0);
  EXPECT_TRUE(driver.IsShown("Slot/Blur"));
  // The event's text stands in place of the photo's message.
  EXPECT_EQ(driver.TextOf("PhotoPopup/MessageText"), Locale::Get("borrow_girl_event_lock_photo_text"));
  driver.Wait(0.5f);
  CheckScreen("viewer_veiled");
}

TEST_F(PhotoViewerTest, PhotosAndOutfitsAreAnnouncedAndShownInEveryLanguage) {
  StartWith({}, 10);
  const auto girl = FindById(StaticData::Data().Girls, 4);
  const NewPhotoPopupData photo{
      .type = NewPhotoType::Photo, .girl = girl, .photoData = FindById(StaticData::Data().Photos, 408)};
  const NewPhotoPopupData outfit{
      .type = NewPhotoType::Outfit, .girl = girl, .outfitData = girl->Outfits.at(1)};

  InEveryLanguage([&](std::string_view language) {
    for (const NewPhotoPopupData& data : {photo, outfit}) {
      for (const UIpopupType type : {UIpopupType::NewPhotoPopup, UIpopupType::PhotoPopup}) {
        Popups().ShowPopup(type, data);
        driver.Wait(0.7f);
        CheckScreen(Format("{0}_{1}_{2}", EnumName(type), EnumName(data.type), language));
        driver.Back();
        // The enumerator's name doubles as the path of the popup's node, so the two have to stay
        // the same.
        driver.WaitUntilGone(EnumName(type));
      }
    }
  });
}

}  // namespace
}  // namespace velmora
