/*
 * Takes the popups and the board screen of a match through several languages and hands each state
 * to CheckScreen, under a name made of the state and the language. The parameterised test goes
 * from the start popup through a running date to a won and a lost result, closing what it opened
 * before it moves on. A second test measures where the lines of the extra moves text break in
 * Japanese and Chinese.
 */
#include "MatchTest.h"
#include "engine/base/EnumName.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Screen.h"
#include "engine/text/Text.h"
#include "localserver/game/Player.h"
#include "match3/popups/MatchPopupInfos.h"

namespace velmora {
namespace {

class MatchLooksTest : public MatchTest, public testing::WithParamInterface<LocalizationLanguage> {
 protected:
  void Check(const std::string& name) {
    driver.Wait(0.6f);
    CheckScreen("match_" + name + "_" + EnumName(GetParam()));
  }
};

TEST_P(MatchLooksTest, EveryScreenFitsItsTexts) {
  // With none of items 41 and 42 owned, the start popup has to fit the prices of their power-ups
  // as well.
  Begin({.sampleSave = "events", .editPlayer = [](localserver::Player& player) {
           player.progress.items[41] = player.progress.items[42] = 0;
           player.progress.league.joined = true;
           player.progress.girls[MARINA].super_date_items[2] = {12, 10};
         }});
  Locale::Change(GetParam());
  // Japanese alone is laid out at the greatest height; the other languages keep the height they
  // started with.
  if (GetParam() == LocalizationLanguage::Japanese) Screen::SetHeight(Screen::MAX_HEIGHT);

  Select(POPPY);
  MainData().SetSelectedPowerUp(PowerUpType::Compliment);
  Popups().ShowPopup(UIpopupType::StartMatchPopup, StartMatchPopupData{MatchGameMode::SuperGame, true});
  Check("start");
  driver.Back();

  StartDate(POPPY);
  Flow().TurnEnded(11);
  driver.Wait(1.5f);
  // Three kinds of value stand side by side at x 0, 130 and 260, so that one picture shows them
  // together.
  for (const auto& [index, gem] :
       {std::pair{0, GemType::Red}, {1, GemType::Heart}, {2, GemType::RemoveTurn}}) {
    Flow().ShowDestroyedValueText(28, FindBy(StaticData::Data().Gems, &Gem::Type, gem), {130.f * index, 0});
  }
  Check("screen");

  driver.Tap("MatchScreen/BackButton");
  Check("leave");
  driver.Back();

  CurrentMatch().SetBerries(7);
  Popups().ShowPopup(UIpopupType::ExtraMovesPopup, ExtraMovesInfo{MainData().SelectedZone(), 340, 9});
  Check("extra_moves");
  driver.Back();

  Flow().ShowGameResults(true);
  driver.Wait(1.2f);
  Check("won");
  Popups().HideAll();

  StartDate(MARINA, MatchGameMode::SuperGame);
  Finish(false);
  Check("lost");
}

TEST_F(MatchTest, TheOfferLeavesNoCharacterAloneOnTheLastLineOfItsJapaneseOrChineseText) {
  Begin();
  Select(POPPY);
  for (const LocalizationLanguage language :
       {LocalizationLanguage::Japanese, LocalizationLanguage::Chinese}) {
    Locale::Change(language);
    Popups().ShowPopup(UIpopupType::ExtraMovesPopup, ExtraMovesInfo{MainData().SelectedZone(), 1623, 9});
    driver.Wait(0.6f);
    // A window of 1600 by 900 shows the portrait screen 506 wide.
    driver.Screenshot("match_extra_moves_1623_" + std::string(EnumName(language)), 506);
    CheckScreen("match_extra_moves_1623_" + std::string(EnumName(language)) + "_large");
    const Text& description = *driver.WaitFor("ExtraMovesPopup/DescriptionText").Get<Text>();
    // The length is in characters, as CaretPosition counts them. Of 20 characters, index 19 is the
    // closing stop, 18 the character before it, and 17 the one that must share their line. A
    // greater y is higher on the screen.
    const int length = utf8::Length(description.GetText());
    const float lastLine = description.CaretPosition(length - 1).y;
    // In Japanese the line is too long for one line.
    if (language == LocalizationLanguage::Japanese) EXPECT_GT(description.CaretPosition(0).y, lastLine);
    EXPECT_EQ(description.CaretPosition(length - 3).y, lastLine)
        << "Its last line holds only the last character and its stop: " << description.GetText();
    // Of two lines, the second begins with the second sentence.
    const auto stop = static_cast<int>(utf8::Decode(description.GetText()).find(U'！'));
    if (description.CaretPosition(0).y > lastLine) {
      EXPECT_GT(description.CaretPosition(stop).y, lastLine) << description.GetText();
      EXPECT_EQ(description.CaretPosition(stop + 1).y, lastLine) << description.GetText();
    }
    driver.Back();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MatchLooksTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& language) { return EnumName(language.param); });

}  // namespace
}  // namespace velmora
