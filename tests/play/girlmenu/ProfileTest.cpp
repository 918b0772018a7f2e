/*
 * Plays through the profile screen's tabs: skills, inventory and settings with its language,
 * sound, feedback and reset controls. The tests act through taps and then compare three places
 * that have to agree: what the screen shows, what the client's data holds and what the local
 * server has saved. Requests travel on their own time, so WaitForServer comes before a look at the
 * server's side. Server faults are set just before the tap that should meet them.
 */
#include "GirlsPlayTest.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Service.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeptClear.h"
#include "support/ReplyTroubles.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ProfileTest : public GirlsPlayTest {
 protected:
  // Starts from the hub, where the profile tab can be tapped. The wait lets the opened tab settle.
  void Open(std::string_view tab) {
    driver.Tap("ProfileTab");
    driver.Tap(tab);
    driver.Wait(0.5f);
  }

  // Needs the settings tab to be open. It returns right after the confirming tap, so the caller
  // has to wait for the outcome.
  void ConfirmReset() {
    driver.Tap("ResetProgressButton");
    driver.Wait(5.5f);
    driver.Tap("ResetPopup/ConfirmButton");
  }
};

TEST_F(ProfileTest, ALanguageShowsAtOnceAndEveryTabFitsIt) {
  StartWith([](Progress& progress) { progress.skills[2] = 5; });
  Open("SettingsTab");
  // Each language is compared with the one before it, so two that share the button's text must not
  // be neighbours here. English comes last and stays on for the rest of the test.
  for (const std::string language : {"Russian", "Japanese", "Chinese", "English"}) {
    const std::string before = driver.TextOf("FeedbackButton");
    driver.Tap("LanguageComboBox/MainRect");
    driver.Tap("LanguageComboBox/" + language);
    EXPECT_NE(driver.TextOf("FeedbackButton"), before);
    // The skills tab was out of view when the language changed, so its title shows that a hidden
    // tab is translated as well.
    driver.Tap("SkillsTab");
    EXPECT_EQ(driver.TextOf("Skill[0]/Title"), Locale::Get("skill_red_title"));
    for (const std::string tab : {"Skills", "Inventory", "Settings"}) {
      driver.Tap(tab + "Tab");
      driver.Wait(0.3f);
      CheckScreen(Format("profile_{0}_{1}", tab, language));
    }
  }
  driver.Back();
  EXPECT_FALSE(driver.IsShown("ProfileScreen"));
  Open("SkillsTab");
  // The screen has been closed and opened again by now, so rows that were added a second time
  // would show in this count.
  EXPECT_EQ(driver.FindAll("Skills/Skill").size(), StaticData::Data().UserSkills.size());
}

TEST_F(ProfileTest, ASkillRisesToItsTopAtHalfPriceDuringThePromotion) {
  StartWith([](Progress& progress) { progress.skills[1] = 3; });
  Open("SkillsTab");
  WatchQuests();
  driver.Tap("Skill[0]/BuyButton");
  EXPECT_EQ(driver.TextOf("Skill[0]/ProgressText"), "4/5");
  // The first purchase is settled at its full price before the promotion begins.
  WaitForServer();

  BeginPromo(PromoType::SoftHalfSpending);
  driver.Tap("Skill[0]/BuyButton");
  EXPECT_EQ(driver.TextOf("Skill[0]/ProgressText"), "Max");
  EXPECT_FALSE(driver.IsShown("Skill[0]/BuyButton"));
  // Each purchase reports the upgrade first and the cash after it. The second was made at half
  // price, so its 600 stands for a full price of 1200.
  EXPECT_THAT(questReports, ElementsAre("UpgradeUserSkill 1 1", "SpendSoftCurrency 700 -",
                                        "UpgradeUserSkill 1 1", "SpendSoftCurrency 600 -"));
  WaitForServer();
  ExpectInSync();
  EXPECT_EQ(StaticData::Data().GetUserSkill(UserSkillType::Red)->CurrentUpgrade, 5);
  driver.Tap("Skill[0]/EffectInfo");
  driver.WaitForText("+80%\nTop level");
}

TEST_F(ProfileTest, ASkillEndsAsTheServerHasItWhateverBecomesOfItsReply) {
  StartWith();
  Open("SkillsTab");
  const auto skill = StaticData::Data().GetUserSkill(UserSkillType::Red);
  AllowError(SERVER_FAILURE_ERROR);
  for (const auto& [name, trouble, sendings, isPaid] : ReplyTroubles()) {
    SCOPED_TRACE(name);
    // Every round starts from the same level and cash, whatever the round before it left behind.
    Backend().EditPlayer([](localserver::Player& player) {
      player.progress.skills[1] = 3;
      player.progress.cash = 1000;
    });
    Sync();
    // Requests of earlier rounds are still in the list, so the sendings of this round are counted
    // as a difference.
    const size_t sentBefore = Sent("upgrade_user_skill").size();
    const std::string questsBefore = SavedQuests(Backend());
    trouble(Backend(), "upgrade_user_skill");
    driver.Tap("Skill[0]/BuyButton");
    WaitForServer();
    // The faults go before the comparisons, so that the check for being in sync does not run into
    // them.
    Backend().ClearFaults();
    EXPECT_EQ(Sent("upgrade_user_skill").size() - sentBefore, sendings);
    if (!isPaid) EXPECT_EQ(SavedQuests(Backend()), questsBefore) << "counted for a quest";
    // The step from 3 to 4 costs 700: a paid round leaves 300 of the 1000, and an unpaid one
    // leaves all of it at level 3.
    EXPECT_EQ(Backend().SavedProgress().cash, isPaid ? 300 : 1000);
    EXPECT_EQ(MainData().SoftCurrency(), Backend().SavedProgress().cash);
    EXPECT_EQ(skill->CurrentUpgrade, isPaid ? 4 : 3);
    EXPECT_EQ(driver.TextOf("Skill[0]/ProgressText"), isPaid ? "4/5" : "3/5");
    ExpectInSync();
    // A message about the failure may still be open and would cover the button in the next round.
    Popups().HideAll();
  }
}

TEST_F(ProfileTest, ThePromotionDoesNotLowerWhatHasToBeHeld) {
  StartWith([](Progress& progress) { progress.cash = 300; });
  BeginPromo(PromoType::SoftHalfSpending);
  Open("SkillsTab");
  driver.Tap("Skill[0]/BuyButton");
  // Being 50 short with 300 in hand puts the full price at 350. Half of it, 175, could have been
  // paid, so the shortfall is measured against the full price even during the promotion.
  WaitForToastSeen(Locale::Get("not_enough_cash_description", 50));
  EXPECT_TRUE(driver.IsShown("CashPanel"));
  driver.Back();
  WaitForServer();
  EXPECT_TRUE(Sent("upgrade_user_skill").empty());
}

TEST_F(ProfileTest, TheInventoryListsWhatIsHeldInFullRows) {
  StartWith([](Progress& progress) { progress.items[41] = progress.items[46] = 0; });
  Open("InventoryTab");
  // Those for cash come before those for crystals, and the cheaper first.
  std::vector<SpritePtr> icons;
  for (Node* icon : driver.FindAll("PowerUps/Icon")) icons.push_back(icon->Get<Image>()->GetSprite());
  EXPECT_THAT(icons, ElementsAre(SpriteById("powerup_compliment"), SpriteById("powerup_candy"),
                                 SpriteById("powerup_shield"), SpriteById("powerup_rainbow"),
                                 SpriteById("powerup_glass")));
  // Five power-ups are held, and the grid is filled up to 8 cells, which leaves three of them
  // empty.
  EXPECT_EQ(driver.FindAll("PowerUps/Cell").size(), 8u);

  driver.Tap("Collectables/Cell[3]");
  driver.WaitForText(
      Format("\n({0}, {1})", Locale::Get("zone_square_title"), Locale::Get("zone_park_title")));
}

TEST_F(ProfileTest, TheSoundSwitchesAreIndependentAndKept) {
  StartWith();
  Open("SettingsTab");
  driver.Tap("SoundMuteButton");
  EXPECT_FALSE(StaticData::Data().SettingsData.IsSoundOn);
  EXPECT_TRUE(StaticData::Data().SettingsData.IsReplicasOn);
  // The tap saves it; the disk takes it on the writer's own thread.
  Service<Settings>().Flush();
  // The default of 1 would come back if nothing had been saved, so a 0 can come only from a stored
  // value.
  EXPECT_EQ(Settings().GetInt("SoundOn", 1), 0) << "It has to be saved at once";
  driver.Tap("ReplicaMuteButton");
  // Sound is now on and replicas are off, the reverse of the state checked above. A restart that
  // mixed up the two settings or fell back on defaults would show.
  driver.Tap("SoundMuteButton");

  Restart();
  Settle();
  Open("SettingsTab");
  EXPECT_TRUE(driver.IsShown("SoundMuteButton/OnImage"));
  EXPECT_TRUE(driver.IsShown("ReplicaMuteButton/OffImage"));
}

TEST_F(ProfileTest, TheSettingsNameThePlayerAndTheVersionAndLeadToFeedback) {
  StartWith();
  Backend().EditPlayer([](localserver::Player& player) { player.progress.account.nickname = "Tamsin"; });
  Sync();
  Open("SettingsTab");
  EXPECT_EQ(driver.TextOf("UserIdText"), ToText(PlayerData().ServerData.Id));
  EXPECT_EQ(driver.TextOf("NicknameText"), "Tamsin");
  EXPECT_EQ(driver.TextOf("ClientVersionText"), Service<Device>().applicationVersion);
  driver.Tap("FeedbackButton");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::FeedbackPopup));
  // Back closes the popup alone: the settings beneath it have to answer taps again.
  driver.Back();
  EXPECT_TRUE(driver.CanTap("FeedbackButton"));

  driver.Tap("FeedbackButton");
  driver.Tap("FeedbackPopup/Input");
  driver.Type("The park at night is lovely");
  driver.Tap("FeedbackPopup/EmailInput");
  driver.Type("ann@example.org");
  driver.Tap("FeedbackPopup/ConfirmButton");
  driver.WaitUntilGone("FeedbackPopup");
  WaitForServer();
  const auto letters = Backend().SavedProgress().account.letters;
  ASSERT_EQ(letters.size(), 1u);
  // The body is searched rather than compared whole, so it may carry more than what the player
  // typed.
  EXPECT_THAT(letters[0].body, HasSubstr("The park at night is lovely"));
  EXPECT_TRUE(driver.IsShown("ProfileScreen"));
}

TEST_F(ProfileTest, TheMapBeneathTheScreenHoldsNothingThatAMessageKeepsClearOf) {
  StartWith();
  Open("SettingsTab");
  // The paths are collected instead of counted, so that a failure names the nodes at fault.
  std::vector<std::string> underScreen;
  for (const auto& [node, part] : KeptClear::WordsAndParts()) {
    if (node->Path().find("/MapWindow/") != std::string::npos) underScreen.push_back(node->Path());
  }
  EXPECT_THAT(underScreen, testing::IsEmpty()) << "The screen's backdrop hides them";
}

TEST_F(ProfileTest, AResetReturnsToTheOpeningScene) {
  StartWith();
  Open("SettingsTab");
  driver.Tap("ResetProgressButton");
  driver.Tap("ResetPopup/CancelButton");
  // Waiting first gives a request that was wrongly sent the time to arrive, without which the
  // empty list would prove little.
  WaitForServer();
  EXPECT_TRUE(Sent("reset_progress").empty());

  ConfirmReset();
  driver.WaitUntilGone("ProfileScreen");
  WaitUntilLoaded();
  driver.WaitFor<UIDialogWindow>();
  EXPECT_THAT(Reported("reset"), ElementsAre(HasSubstr("Reset")));
  EXPECT_FALSE(StaticData::Data().Profile.IsFirstScenarioComplete);
  EXPECT_EQ(Girl(MARINA)->CurrentDate, 0);
  EXPECT_FALSE(Girl(MARINA)->Gifts.front()->Owned);
  EXPECT_EQ(StaticData::Data().GetUserSkill(UserSkillType::Red)->CurrentUpgrade, 0);
  EXPECT_EQ(MainData().Day(), 1);
}

TEST_F(ProfileTest, AResetThatFailsUnlocksTheScreenAgain) {
  StartWith();
  Open("SettingsTab");
  AllowError("reset_progress");
  Backend().AddFault({localserver::FaultKind::Refuse, "reset_progress"});
  ConfirmReset();
  // The refused reset keeps the screen locked for about 50 seconds after the confirming tap: still
  // locked at 49, free at 51.
  driver.Wait(49);
  // With the popups gone, a tab that cannot be tapped is held by the lock and not by a message
  // lying over it.
  Popups().HideAll();
  EXPECT_FALSE(driver.CanTap("MapTab"));
  driver.Wait(2);
  EXPECT_TRUE(driver.CanTap("MapTab"));
}

}  // namespace
}  // namespace velmora
