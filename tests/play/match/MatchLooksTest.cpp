#include "MatchTest.h"
#include "engine/base/EnumName.h"
#include "engine/scene/Screen.h"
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
  Begin({.sampleSave = "events", .editPlayer = [](localserver::Player& player) {
           player.progress.items[41] = player.progress.items[42] = 0;
           player.progress.league.joined = true;
           player.progress.girls[MARINA].super_date_items[2] = {12, 10};
         }});
  Locale::Change(GetParam());
  if (GetParam() == LocalizationLanguage::Japanese) Screen::SetHeight(Screen::MAX_HEIGHT);

  Select(POPPY);
  MainData().SetSelectedPowerUp(PowerUpType::Compliment);
  Popups().ShowPopup(UIpopupType::StartMatchPopup, StartMatchPopupData{MatchGameMode::SuperGame, true});
  Check("start");
  driver.Back();

  StartDate(POPPY);
  Flow().TurnEnded(11);
  driver.Wait(1.5f);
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

INSTANTIATE_TEST_SUITE_P(Languages, MatchLooksTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& language) { return EnumName(language.param); });

}  // namespace
}  // namespace velmora
