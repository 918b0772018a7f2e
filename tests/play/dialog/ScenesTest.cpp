/*
 * Plays the scripted scenes: the opening, the first dialogs, changes of girl and backdrop, the
 * typewriter, and how the texts fit in each language. Some tests reach a scene by tapping through
 * it, while others hand a stage straight to Dialogs() and watch the nodes of DialogScreen. A stage
 * names its followers in Childrens, and control passes to them when its own part is done or cannot
 * be shown. Screenshots are named by girl or language so that the rounds of a loop stay apart.
 */
#include "DialogTest.h"
#include "core/resources/ResourceManager.h"
#include "dialog/bubble/UIReplicaElement.h"
#include "dialog/screen/UIDialogController.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "support/MatchBot.h"
#include "support/StrayTaps.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

using ScenesTest = DialogTest;

// The parameter says whether the first date is won. Both outcomes must lead to the same line
// afterwards and on to the map.
class OpeningTest : public DialogTest, public testing::WithParamInterface<bool> {};

TEST_P(OpeningTest, LeadsThroughTheFirstDateToTheMap) {
  const bool isWin = GetParam();
  Start();
  driver.Wait(3);
  CheckScreen("dialog_opening");
  driver.Back();
  ReadUntil("AnswerGroup");
  driver.Wait(0.5f);
  CheckScreen("dialog_opening_question");
  driver.TapText("Honestly? Shorts.");
  driver.WaitForText("flamingos");
  EXPECT_EQ(Reported("talk_girl").size(), 1u);

  ReadUntil("MatchScreen");
  isWin ? MatchBot(driver).Win() : MatchBot(driver).Lose();
  driver.Tap("Match3ResultPopup/ConfirmButton");
  driver.WaitForText("you have a pulse");
  ReadUntil("MainMenuScreen");

  ExpectInSync();
  // The opening's question is reported as a talk, but it is not a paid talk, so the server gets no
  // completion for it.
  EXPECT_TRUE(Sent("complete_dialog").empty());
  EXPECT_TRUE(Backend().SavedProgress().girls.at(MARINA).met);
  EXPECT_TRUE(StaticData::Data().Profile.IsFirstScenarioComplete);
  // An empty id means that no stage is left running behind the map.
  EXPECT_EQ(UIManager::Instance().GetController<UIDialogController>()->dialogStageId, "");
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, OpeningTest, testing::Bool());

TEST_F(ScenesTest, EveryFirstDialogEndsInADateThatCannotBeDeclined) {
  // Assigning a whole new record drops whatever was saved for these girls, so each is owned but
  // still has her first dialog ahead.
  Visit(POPPY, {.editPlayer = [](localserver::Player& player) {
          for (int id : {1, 2, 4, 5, 6, 10, 11}) player.progress.girls[id] = {.owned = true};
        }});
  for (int id : {4, 1, 2, 5, 6, 10, 11}) {
    Enter(id);
    ReadUntil("AnswerGroup");
    driver.Wait(0.4f);
    CheckScreen(Format("dialog_first_{0}", id));
    driver.Tap("AnswerGroup/Answer[1]");
    ReadUntil("StartMatchPopup");
    const Node& line = *driver.Find("DialogScreen")->Find("DialogBubble")->Find("Text");
    EXPECT_EQ(line.Get<Text>()->GetText(), "") << "Her line, read already, would lie half under the popup";
    // Back must leave the popup standing, since the first dialog can end only in the date.
    driver.Back();
    EXPECT_TRUE(driver.IsShown("StartMatchPopup")) << id;
  }
  // The last one's zone is not even open yet.
  driver.Tap("StartMatchPopup/StartButton");
  MatchBot(driver).Win();
  driver.Tap("Match3ResultPopup/ConfirmButton");
  driver.WaitForText("the same hill");
  // The dialog counts as finished after the date is played and her closing line has come.
  EXPECT_TRUE(Girl().IsFirstDialogFinished);
}

TEST_F(ScenesTest, TapsAtFourteenASecondThroughHerLastLinesBuyNoPowerUpFromTheDateThatComesUp) {
  Visit(POPPY, {.editPlayer = [](localserver::Player& player) {
          player.progress.girls[1] = {.owned = true};
          // With the power-ups erased, their counts start from zero, and a single stray purchase
          // would show.
          for (int powerUp = 40; powerUp <= 46; ++powerUp) player.progress.items.erase(powerUp);
        }});
  Enter(1);
  ReadUntil("AnswerGroup");
  driver.Tap("AnswerGroup/Answer[1]");
  // The finger stays where her lines were tapped away, and the first slot's price rises under it.
  StrayTaps(driver).UntilSeen("StartMatchPopup/BuyItemButton", {540, 200});
  WaitForServer();
  EXPECT_THAT(Sent("purchase_item"), testing::IsEmpty());
  for (int powerUp = 40; powerUp <= 46; ++powerUp)
    EXPECT_EQ(FindById(StaticData::Data().Items, powerUp)->Count, 0) << powerUp;

  // A deliberate tap on the same button afterwards buys exactly one, so the guard against stray
  // taps does not outlast them.
  driver.Tap("StartMatchPopup/BuyItemButton");
  WaitForServer();
  EXPECT_THAT(Sent("purchase_item"), testing::SizeIs(1));
  ExpectInSync();
}

TEST_F(ScenesTest, AStageCanChangeTheGirlAndMissingPiecesAreSkipped) {
  Visit(MARINA);
  const auto rest = DialogDatabase::Data().GetDialogStage("girl_4_sd_after");
  // The key has no text behind it, so each of these stages must pass on at once to its child,
  // which belongs to Poppy, without an empty question left on screen.
  for (StageType type : {StageType::Dialog, StageType::UserDialog, StageType::GirlQuestion}) {
    Dialogs().StartDialogStage(
        Share(DialogStageInfo{.Childrens = {rest->Id}, .Type = type, .Parameters = {"no_such_key"}}));
    driver.WaitForText("The scones are charcoal");
    EXPECT_FALSE(driver.IsShown("AnswerGroup"));
    EXPECT_TRUE(driver.IsShown("GirlTransform/Poppy"));
    // One child means that Marina's figure was removed and not merely covered.
    EXPECT_EQ(driver.Find("GirlTransform")->ChildCount(), 1);
    EXPECT_EQ(driver.TextOf("DialogBubble/GirlName"), "Poppy");
    // Going back to Marina gives the next round another change of girl to make.
    Enter(MARINA);
  }
}

TEST_F(ScenesTest, AStageCanMoveTheSceneToAnotherZoneOrBackdrop) {
  Visit(MARINA);
  const auto backdrop = [](ZoneType type) {
    return SpriteById((*PlayerData().ZonesData.Find(type))->ZoneInfo()->BackgroundResId);
  };
  // The reference is kept through the whole test, so the scene has to change the sprite of this
  // same image.
  const Image& background = *driver.Find("DialogScreen")->Find("ZoneBackground")->Get<Image>();
  EXPECT_EQ(background.GetSprite(), backdrop(ZoneType::Beach));

  Dialogs().StartDialog("girl_4_sd_after");
  EXPECT_EQ(background.GetSprite(), backdrop(ZoneType::Square));
  // The selected zone moves along with the picture, so the scene changes more than the backdrop.
  EXPECT_EQ(MainData().SelectedZone()->ZoneInfo()->Id, ZoneType::Square);
  EXPECT_TRUE(driver.IsShown("GirlTransform/Poppy"));

  // A backdrop of its own, with the scene going on from its first line.
  const auto scene = DialogDatabase::Data().GetDialogStage("girl_4_sd_after");
  Dialogs().StartDialogStage(Share(DialogStageInfo{.Childrens = scene->Childrens,
                                                   .Type = StageType::BackgroundChange,
                                                   .Parameters = {"zone_airport_bg"}}));
  EXPECT_EQ(background.GetSprite(), SpriteById("zone_airport_bg"));
  driver.WaitForText("The scones are charcoal");
}

TEST_F(ScenesTest, TheTypewriterGoesByCharacterAndEachTapSkipsOneWait) {
  Visit(MARINA);
  UIReplicaElement& bubble = *driver.Find("DialogScreen")->Find("DialogBubble")->Get<UIReplicaElement>();
  const Text& text = *bubble.GetNode().Find("Text")->Get<Text>();
  int completions = 0;
  const UIReplicaElement::Printing printing{
      .delayToStart = 0.2f, .delayToComplete = 0.2f, .fullCompleteCallback = {this, [&] { ++completions; }}};

  for (LocalizationLanguage language : {LocalizationLanguage::Russian, LocalizationLanguage::Japanese}) {
    Locale::Change(language);
    Dialogs().StartDialog("girl_3_sd_after");
    bubble.StartPrinting({.LocalizationKey = "girl_3_sd_2", .Type = ReplicType::UserDialog}, printing);
    // After the 0.2 second delay a character comes every 0.035 seconds. The extra half step puts
    // the check between two characters, near the twentieth.
    driver.Wait(0.2f + 20.5f * 0.035f);
    EXPECT_NEAR(text.visibleCharacters, 20, 1);
    CheckScreen(Format("dialog_typing_{0}", int(language)));
    // Brings the typing to one and a half steps past the last character. That is about 0.05
    // seconds, well inside the 0.2 second delay before completion. The length is in characters, as
    // Russian and Japanese letters take several bytes each.
    driver.Wait(0.035f * static_cast<float>(utf8::Length(text.GetText()) - 19));
    EXPECT_EQ(bubble.State, PrintingState::FullText);
    driver.Wait(5);
  }
  // The player's own line stays up without completing, even after five seconds, because it waits
  // for a tap.
  EXPECT_EQ(completions, 0);

  bubble.StartPrinting({.LocalizationKey = "girl_3_sd_1"}, printing);
  // Four taps in one moment must neither complete the line at once nor complete it twice: the
  // count is still 0 after 0.15 seconds and 1 a second later.
  for (int taps = 0; taps < 4; ++taps) bubble.OnButtonClick();
  driver.Wait(0.15f);
  EXPECT_EQ(completions, 0);
  driver.Wait(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(ScenesTest, EveryLineAndAnswerFitsInEveryLanguage) {
  Visit(MARINA);
  driver.Tap("TalkButton/Active");
  ReadUntil("AnswerGroup");
  const Node& screen = *driver.Find("DialogScreen");
  const auto expectFits = [&](const char* place, const std::string& key) {
    Text& text = *screen.Find(place)->Find("Text")->Get<Text>();
    // Best fit is turned off so that each text is measured at its full size.
    text.SetBestFit(false);
    text.SetText(Locale::Get(key));
    EXPECT_FALSE(text.Overflows() || text.HasMissingGlyph()) << key << ": " << text.GetText();
  };
  for (LocalizationLanguage language : LANGUAGES) {
    Locale::Change(language);
    for (const auto& [id, answer] : *Backend().Definitions().Wire.answer) expectFits("Answer", answer.answer);
    for (const auto& [id, line] : *Backend().Definitions().Wire.replica) {
      // This relies on the order of ReplicType: types up to Tired are measured in the room's
      // bubble and later ones in the dialog's. A type added in between has to land on the right
      // side.
      if (line.type <= ReplicType::Tired) {
        expectFits("ReplicaBubble", line.value);
      } else if (line.type != ReplicType::Tutorial) {
        expectFits("DialogBubble", line.value);
      }
    }
  }
}

TEST_F(ScenesTest, TheRoomLooksRightInEveryLanguageAndOnATallScreen) {
  Visit(MARINA);
  for (LocalizationLanguage language : LANGUAGES) {
    Locale::Change(language);
    // Language and height are set before she is entered, so the room is laid out for both.
    Screen::SetHeight(language == LocalizationLanguage::Chinese ? Screen::MAX_HEIGHT : Screen::MIN_HEIGHT);
    Enter(language == LocalizationLanguage::Russian ? POPPY : MARINA);
    driver.Wait(1.2f);
    CheckScreen(Format("dialog_room_{0}", int(language)));
  }
  Locale::Change(LocalizationLanguage::Russian);
  // The height of the last round still holds here, so the order of LANGUAGES decides how tall this
  // picture is.
  driver.Tap("TalkButton/Active");
  ReadUntil("AnswerGroup");
  driver.Wait(0.5f);
  CheckScreen("dialog_question_tall");
}

}  // namespace
}  // namespace velmora
