/*
 * Plays through the rating, feedback, social and other-game popups by tapping and typing, then
 * checks the letters saved on the local server, the commands and reports sent, and the URLs
 * opened. The fixture fixes the device's model and memory before a popup is opened, so the
 * signature at the foot of a letter can be worked out once and compared word for word. Letters are
 * read after waiting for the server, since one still on its way would be missed. The message
 * filter is tested by itself, without starting the game.
 */
#include "ShopPlayTest.h"
#include "core/data/StaticData.h"
#include "engine/platform/Device.h"
#include "engine/templates/Template.h"
#include "ui/feedback/RateUs.h"
#include "ui/feedback/SocialPopups.h"
#include "ui/feedback/SupportMail.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

class FeedbackTest : public ShopPlayTest {
 protected:
  void SetUp() override {
    StartWith(0, 0);
    Device& device = Service<Device>();
    device.model = "Pocket 3";
    device.memoryMegabytes = 4096;
    // Built after StartWith because it includes the id of the player which that call loads.
    signature = Format("ver. {0}\n\nPocket 3 (RAM 4096), user_id: {1}", device.applicationVersion,
                       PlayerData().ServerData.Id);
  }

  std::vector<localserver::Letter> Letters() {
    WaitForServer();
    return Backend().SavedProgress().account.letters;
  }

  std::string signature;
};

TEST(SupportMailTest, OnlyMessagesThatSaySomethingAreSent) {
  using enum LocalizationLanguage;
  // The same "ok" fails in English and passes in Japanese, so the language has to be passed in.
  // Counting words is not enough either: "a b c d" has four and fails, while "too HARDcore" has
  // two and passes.
  const std::tuple<const char*, LocalizationLanguage, bool> cases[] = {
      {"ok", English, false},         {"ok", Japanese, true},      {"好", Chinese, true},
      {"it is dull", English, true},  {"a b c d", English, false}, {"я и ты мы", Russian, false},
      {"too HARDcore", English, true}};
  for (const auto& [message, language, isSent] : cases)
    EXPECT_EQ(SupportMail::IsWorthSending(message, language), isSent) << message;
}

TEST_F(FeedbackTest, TheFifthWinAsksForARatingAndAGoodOneSendsNoMail) {
  ProfileStaticData& profile = StaticData::Data().Profile;
  for (const auto& [isAllowed, wins] : {std::pair(false, 5), std::pair(true, 4), std::pair(true, 5)}) {
    // Looks at what the previous round left: neither a forbidden popup nor a fourth win may have
    // opened one. The third round's popup stays open for the taps below.
    EXPECT_FALSE(Popups().CurrentPopup());
    profile.AllowShowRateUs = isAllowed;
    profile.MatchWinCount = wins;
    RateUs::Check();
  }
  // Stars are indexed from zero, so Star[3] is the fourth and is reported as 4.
  driver.Tap("RateUsPopup/Star[3]");
  driver.Wait(0.5f);
  CheckScreen("rate_us_thanks");

  EXPECT_TRUE(Letters().empty());
  EXPECT_THAT(Sent("update_rate_us_show_time"), ElementsAre(HasSubstr("false"), HasSubstr("true")));
  EXPECT_EQ(Reported("show_rate_me").size(), 1u);
  EXPECT_THAT(Reported("send_rate_me"), ElementsAre(HasSubstr("\"stars\":4")));
  driver.Back();
  EXPECT_FALSE(Popups().CurrentPopup());
}

TEST_F(FeedbackTest, APoorRatingSendsTheMessageAsTyped) {
  CheckInAllLanguages("rate_us", [] { Popups().ShowPopup(UIpopupType::RateUsPopup); });
  // The last language is English and its popup is left open with two stars chosen, which is where
  // the steps below carry on.
  CheckInAllLanguages("rate_us_feedback", [&] {
    Popups().ShowPopup(UIpopupType::RateUsPopup);
    driver.Tap("RateUsPopup/Star[1]");
  });
  driver.Tap("RateUsPopup/ConfirmButton");
  EXPECT_FALSE(driver.IsShown("Thanks"));

  driver.Tap("RateUsPopup/Input");
  driver.Type("too  hard");
  driver.Tap("RateUsPopup/ConfirmButton");
  EXPECT_TRUE(driver.IsShown("Thanks"));
  // Star[1] gives two stars at the head of the letter. The double space in "too  hard" must
  // survive here, unlike in the feedback popup's letter.
  EXPECT_THAT(Letters(), ElementsAre(FieldsAre("Bad feedback 👻", "⭐⭐\ntoo  hard\n\n" + signature)));
  EXPECT_THAT(Reported("send_rate_me"), ElementsAre(HasSubstr("\"stars\":2")));
}

TEST_F(FeedbackTest, FeedbackNeedsAnAddressAndArrivesTidied) {
  CheckInAllLanguages("feedback", [] { Popups().ShowPopup(UIpopupType::FeedbackPopup); });
  driver.Tap("FeedbackPopup/ConfirmButton");
  EXPECT_TRUE(driver.IsShown("InputOutline"));

  driver.Tap("FeedbackPopup/Input");
  // The run of three spaces shrinks to one, while "{0}" and the quotes must arrive unchanged: a
  // player's text must not be taken for a format pattern.
  driver.Type("Очень   милая игра, {0} \"thanks\"");
  driver.Tap("FeedbackPopup/EmailInput");
  driver.Type("ann@example");
  driver.Tap("FeedbackPopup/ConfirmButton");
  EXPECT_FALSE(driver.IsShown("InputOutline"));
  EXPECT_TRUE(driver.IsShown("EmailOutline"));
  CheckScreen("feedback_bad_address");

  driver.Tap("FeedbackPopup/EmailInput");
  driver.Type(".org");
  driver.Tap("FeedbackPopup/ConfirmButton");
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_THAT(Letters(), ElementsAre(FieldsAre("Feedback", "Очень милая игра, {0} \"thanks\"\n\n" +
                                                               signature + ", email: ann@example.org")));
}

TEST_F(FeedbackTest, TheSocialPagePaysOnlyOnce) {
  const auto open = [] { Popups().ShowPopup(UIpopupType::FacebookPromoPopup); };
  CheckInAllLanguages("social", open);
  const auto promo = Instantiate<UIFacebookPromo>("Prefabs/UI/SocialPromo", Canvas());
  promo->GetNode().sortingOrder = UIBasePopup::DEFAULT_ORDER - 1;
  promo->Init(open);
  EXPECT_TRUE(promo->ResetIfItShould());

  // The first confirmation earns the 3 crystals. Tapping the promo opens the popup again, and the
  // second confirmation opens the page a second time but adds nothing.
  driver.Tap("FacebookPromoPopup/ConfirmButton");
  driver.Tap("SocialPromo");
  driver.Tap("FacebookPromoPopup/ConfirmButton");
  WaitForServer();
  EXPECT_EQ(openedUrls.size(), 2u);
  EXPECT_EQ(MainData().HardCurrency(), 3);
  ExpectInSync();
  EXPECT_FALSE(promo->ResetIfItShould());
  EXPECT_FALSE(driver.IsShown("SocialPromo"));
}

TEST_F(FeedbackTest, TheOtherGamesPopupOpensItsStorePage) {
  CheckInAllLanguages("other_game", [] { Popups().ShowPopup(UIpopupType::ZynPopup); });
  driver.Tap("ZynPopup/OpenButton");
  EXPECT_FALSE(Popups().CurrentPopup());
  EXPECT_THAT(openedUrls, ElementsAre("https://example.org/store/amberlo"));
}

}  // namespace
}  // namespace velmora
