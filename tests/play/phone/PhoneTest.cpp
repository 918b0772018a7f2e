/*
 * Checks the phone's three tabs, Photos, Messages and Girls, along with the rules for message
 * previews and photo filters. The rules are called directly with small data. The other tests tap
 * through the running game, change the player on the local server where needed and call `Sync` to
 * bring the change to the client.
 */
#include "PhonePlayTest.h"
#include "engine/scene/Screen.h"
#include "engine/text/Text.h"
#include "girls/phone/PhoneRules.h"
#include "map/activity/NewActivityManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;

using PhoneTest = PhonePlayTest;

// The letter takes two bytes in UTF-8, so a preview that counted bytes would be cut too early.
TEST(PhoneRulesTest, APreviewEndsAtTheFirstBlankFromItsFiftyFirstCharacter) {
  const auto letters = [](int count) {
    std::string text;
    while (count-- > 0) text += "ж";
    return text;
  };
  EXPECT_EQ(MessagePreview(letters(50)), letters(50));
  EXPECT_EQ(MessagePreview(letters(51)), letters(50) + "...");
  EXPECT_EQ(MessagePreview(letters(55) + " abcd"), letters(55) + "...");
  // The first blank is the 50th character, one too early to count. The next is the 53rd, so "ab"
  // is kept.
  EXPECT_EQ(MessagePreview(letters(49) + " ab cd"), letters(49) + " ab...");
}

TEST(PhoneRulesTest, AGirlDoesNotOwnThePhotosOfOneWhoseIdStartsLikeHers) {
  StaticData data;
  data.Girls = {Share(GirlStaticData{.Id = 12}), Share(GirlStaticData{.Id = 1})};
  data.Photos = {Share(PhotoStaticData{.IconPhotoResId = "girl_12_photo_1_icon", .IsOpen = true}),
                 Share(PhotoStaticData{.IconPhotoResId = "girl_1_photo_1_icon"})};
  const std::vector<PhotoFilter> filters = ListPhotoFilters(data);
  // Four general filters come before the girls. Girl 1 has no open photo, but "girl_1" also begins
  // "girl_12_photo_1_icon", so comparing the bare beginning would list her as a sixth.
  ASSERT_EQ(filters.size(), 5u);
  EXPECT_EQ(filters[4].GirlId, 12);
}

TEST_F(PhoneTest, ItsTabsLookRightInEveryLanguage) {
  // Not `StartWith`, which would clear the sample save's own photos. These five are added to them.
  Start({.sampleSave = "midgame", .editPlayer = [](localserver::Player& player) {
           for (const int photo : {309, 409, 109, 202, 203}) player.GivePhoto(photo);
         }});
  Settle();
  InEveryLanguage([&](std::string_view language) {
    OpenPhone();
    EXPECT_EQ(driver.TextOf("PhotoFilter"), Locale::Get("phone_all_photos"));
    for (const char* tab : {"Photos", "Messages", "Girls"}) {
      driver.Tap(Format("Phone/{0}Tab", tab));
      driver.Wait(1);
      CheckScreen(Format("phone_{0}_{1}", tab, language));
    }
    driver.Back();
    driver.WaitUntilGone("PhoneScreen");
  });

  Screen::SetHeight(Screen::MAX_HEIGHT);
  OpenPhone();
  driver.Wait(1);
  CheckScreen("phone_tall");
  OpenPhoto(3);
  driver.Wait(0.5f);
  CheckScreen("viewer_tall");
}

TEST_F(PhoneTest, EveryMessageFitsItsRowInEveryLanguage) {
  StartWith({}, 100, [](localserver::Player& player) {
    for (const int girl : {1, 2, 3, 4, 5, 6, 10, 11}) {
      for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 21, 22, 23, 24}) {
        // The id joins girl and number, as 1024 for girl 10 and number 24. Eight girls with 16
        // numbers make 128 messages.
        player.GiveMessage(girl * 100 + number);
      }
    }
  });
  InEveryLanguage([&](std::string_view language) {
    OpenPhone();
    driver.Tap("Phone/MessagesTab");
    for (const Ref<Text>& text : driver.Find("MessagesContent")->GetAllBelow<Text>()) {
      EXPECT_FALSE(text->Overflows() || text->HasMissingGlyph()) << language << ": " << text->GetText();
    }
    // No tap opens a fact's message, so what its preview cut off could never be read.
    for (const auto& message : StaticData::Data().Messages) {
      const std::string text = Locale::Get(message->TextKey);
      if (message->Type == MessageType::GirlFact) EXPECT_EQ(MessagePreview(text), text);
    }
    driver.Back();
  });
}

TEST_F(PhoneTest, PhotosBeyondTheCapacityAreLockedAndSoAreTheirMessages) {
  StartWith({301, 302, CROSSPROMO_PHOTO, 303, 304}, 2,
            [](localserver::Player& player) { player.GiveMessage(311); });
  NewActivityManager& news = NewActivityManager::Instance();
  news.SetActivityItem(ActivityType::NewPhoto, 2).SetActivityItem(ActivityType::NewMessage, 2);
  OpenPhone();
  // The phone opens on the photos, which clears their counter. The one for messages stays until
  // their tab is opened.
  EXPECT_EQ(news.GetActivityCount(ActivityType::NewPhoto), 0);
  EXPECT_EQ(news.GetActivityCount(ActivityType::NewMessage), 2);
  // Five pictures were given, but the promo one is not counted.
  EXPECT_EQ(driver.TextOf("Memory"), "4 of 2 photos");
  // Photos 301 and 302 fill the two places. The promo picture comes after them, so it is locked
  // along with 303 and 304.
  EXPECT_EQ(Count("LockedShadow"), 3u);
  driver.Wait(1);
  CheckScreen("phone_locked");

  const auto expectOffer = [&](const char* path) {
    driver.Tap(path);
    driver.Tap("BuyGalleryPopup/CloseButton");
  };
  expectOffer("Thumbnail[2]/Photo");
  driver.Tap("Phone/MessagesTab");
  EXPECT_EQ(news.GetActivityCount(ActivityType::NewMessage), 0);
  expectOffer("MessageRow[1]/NextButton");
  expectOffer("MessageRow[2]/NextButton");

  driver.Tap("MessageRow[3]/NextButton");
  driver.WaitFor("PhotoPopup/CloseButton");
  Swipe({400, 0});
  EXPECT_EQ(ViewedPhoto(), 302);
}

TEST_F(PhoneTest, AStarReachesTheServerAndTheFilter) {
  StartWith({301, 401, 309}, 10);
  OpenPhone();
  driver.Tap("Thumbnail[1]/StarButton");
  WaitForServer();
  EXPECT_THAT(Backend().SavedProgress().favorite_photos, ElementsAre(401));

  ChooseFilter(1);
  EXPECT_EQ(Count("Thumbnail"), 1u);
  driver.Tap("Thumbnail/StarButton");
  driver.WaitFor("NoPhotos");
  // Had the removal of the star not reached the server, this sync would bring the photo back into
  // the list.
  Sync();
  EXPECT_EQ(Count("Thumbnail"), 0u);
  driver.Tap("PhotoFilter");
  driver.Step();
  CheckScreen("phone_filter");
  // Leaves the animated photos, here 309 alone.
  driver.Tap("Option2");
  EXPECT_EQ(Count("Thumbnail/PlayIcon"), 1u);
}

TEST_F(PhoneTest, TheFirstComicsDoesNotShiftTheGirlsFilters) {
  StartWith({301, 302, 401}, 10);
  OpenPhone();
  // Options 0 to 3 are general, 4 is the girl of 301 and 302, and 5 is the girl of 401. The comics
  // that arrives next must leave the choice on her.
  ChooseFilter(5);
  Backend().EditPlayer([](localserver::Player& player) { player.GivePhoto(COMICS_PHOTO); });
  Sync();
  EXPECT_EQ(driver.TextOf("Memory"), "4 of 10 photos");
  EXPECT_EQ(driver.TextOf("PhotoFilter"), "POPPY");
  OpenPhoto(0);
  EXPECT_EQ(ViewedPhoto(), 401);
}

TEST_F(PhoneTest, AVisitStartsFromTheContacts) {
  StartWith({}, 10);
  OpenPhone();
  driver.Tap("Phone/GirlsTab");
  // Read before the visit, as the phone is gone by the time the names are compared.
  const std::string name = driver.TextOf("Contact[0]/GirlName");
  driver.Tap("Contact[0]");
  driver.Tap("VisitGirlPopup/VisitButton (Tutorial)");
  driver.WaitUntilGone("PhoneScreen");
  EXPECT_EQ(Locale::Get(MainData().SelectedGirl()->Name), name);
}

}  // namespace
}  // namespace velmora
