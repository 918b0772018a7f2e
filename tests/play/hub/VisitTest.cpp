/*
 * Drives the town map's visit popup as a player would, by taps on named nodes, and compares what
 * is shown with the client's records. A test begins with StartOnMap, which may be given a lambda
 * that edits the progress the map starts from, and then opens the popup through a girl or through
 * a place. From there it follows the popup's main button to a talk, to a refusal or back to the
 * map. The steps within a test build on each other, since a tap acts on whatever the step before
 * left open.
 */
#include "HubFixture.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundSource.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/figure/UIGirl.h"
#include "support/MatchBot.h"

namespace velmora {
namespace {

using localserver::Progress;

class VisitTest : public HubFixture {
 protected:
  bool IsMainButtonEnabled() const { return driver.Find(MAIN_BUTTON)->Get<Button>()->IsInteractable(); }
  // Counts the girls drawn in the popup on top, so a popup must be open when this is called.
  static size_t FigureCount() { return Popups().CurrentPopup()->GetNode().GetAllBelow<UIGirl>().size(); }

  /// The music and the ambience that sound now, each empty when silent.
  void ExpectSounding(const std::string& music, const std::string& ambience) {
    // A change of music begun by the step before gets this long to take effect before the players
    // are read.
    driver.Wait(0.2f);
    // A player that is not playing gives "" without its clip being looked at, so expecting ""
    // means expecting silence.
    const auto sounding = [](const char* player) -> std::string {
      const AudioPlayer* audio = SoundManager::Instance().GetNode().Find(player)->Get<AudioPlayer>();
      return audio->IsPlaying() ? audio->Clip()->name : "";
    };
    EXPECT_EQ(sounding("MusicSoundSource"), music);
    EXPECT_EQ(sounding("AmbientSoundSource"), ambience);
  }
};

TEST_F(VisitTest, TheArrowsGoThroughTheGirlsAndTheChosenOneIsVisited) {
  StartOnMap([](Progress& progress) {
    for (auto& [id, girl] : progress.girls) girl.zone = ZoneType::Airport;
  });
  // A crowd squeezes together over its own place, rather than reaching over the next one.
  const Rect place = driver.Find("Airport/Place")->WorldRect();
  const auto& pins = driver.Find("Airport/Girls")->Children();
  // Stops the test here if the crowd is not complete, as the loop below would pass without
  // checking anything on an empty list.
  ASSERT_EQ(pins.size(), 4u);
  for (const auto& pin : pins) {
    EXPECT_GE(pin->WorldRect().min.x, place.min.x);
    EXPECT_LE(pin->WorldRect().max.x, place.max.x);
  }
  CheckScreen("map_crowded");
  CheckInEveryLanguage("visit", [&] { driver.Tap("Girl4"); });

  const std::vector<std::string> names = {"Poppy", "Marina", "Nadia", "Elise"};
  // The popup opens on Poppy, the first, without a left arrow, and three taps to the right end on
  // Elise, the last, without a right one.
  for (const std::string& name : names) {
    EXPECT_EQ(driver.TextOf("GirlName"), name);
    EXPECT_EQ(FigureCount(), 1u);
    EXPECT_EQ(driver.IsShown("Stars"), name == "Marina");
    EXPECT_EQ(driver.IsShown("ArrowLeft"), name != names.front());
    // An ASSERT, because the next line taps this very arrow.
    ASSERT_EQ(driver.IsShown("ArrowRight"), name != names.back());
    if (name != names.back()) driver.Tap("ArrowRight");
  }
  // One step back from Elise gives Nadia, who is neither the girl the popup opened on nor the last
  // one, so the visit has to follow the arrows.
  driver.Tap("ArrowLeft");
  driver.Tap(MAIN_BUTTON);
  EXPECT_EQ(MainData().SelectedGirl(), Girl(NADIA));
  EXPECT_EQ(MainData().SelectedZone()->ZoneInfo()->Id, ZoneType::Airport);
  driver.WaitFor("DialogScreen");
}

TEST_F(VisitTest, ADateLeadsBackToTheHubAtALaterHour) {
  StartOnMap();
  ExpectSounding("map_theme", "");
  driver.Tap("Square/Place");
  driver.Tap(MAIN_BUTTON);
  driver.WaitFor("DialogScreen");
  ExpectSounding("talk_theme", "square_amb");
  // She greets aloud, and the effects are held down meanwhile.
  const AudioClipPtr voice =
      SoundManager::Instance().GetNode().Find("ReplicaSoundSource")->Get<AudioPlayer>()->Clip();
  ASSERT_TRUE(voice);
  EXPECT_THAT(voice->name, testing::StartsWith("girl_4_voice"));
  EXPECT_EQ(SoundManager::Instance().GetFreeSoundSource()->SourceMaxVolume, 0.25f);
  driver.Tap("DateButton/Active");
  driver.Tap("StartButton");
  driver.WaitFor("MatchScreen");
  ExpectSounding("match_theme", "");
  MatchBot(driver).Win();
  driver.Tap("Match3ResultPopup/ConfirmButton");

  // The won photo comes first.
  for (int popups = 0; popups < 3 && Popups().CurrentPopup(); ++popups) driver.Back();
  driver.WaitFor("TownMap");
  EXPECT_EQ(Profile().TimeOfDay, DayTimeType::Evening);
  EXPECT_EQ(driver.Find("DayImage")->Get<Image>()->GetSprite(), SpriteById("icon_evening"));
  EXPECT_EQ(driver.TextOf("EnergyProgressBar"), "16/20");
  EXPECT_EQ(Girl(POPPY)->CurrentDate, 5);
  ExpectSounding("map_theme", "");
  ExpectInSync();
}

TEST_F(VisitTest, ASleeperOrAFirstMeetingWithoutEnergyIsRefused) {
  StartOnMap([](Progress& progress) {
    progress.energy = 3;
    progress.girls[POPPY].met = false;
  });
  // Set on the client's record after the start, unlike the energy and the first meeting, which are
  // part of the progress it starts from.
  Girl(MARINA)->State = GirlState::NotAvaliable;
  driver.Tap("Girl3");
  driver.WaitForText("Marina is asleep");
  EXPECT_FALSE(Popups().CurrentPopup());
  // The way through her place does open the popup, but the main button then leaves it standing
  // instead of starting a talk.
  driver.Tap("Beach/Place");
  driver.Tap(MAIN_BUTTON);
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::VisitGirlPopup));
  EXPECT_EQ(MainData().SelectedGirl(), Girl(MARINA));
  driver.Back();

  driver.Tap("Girl4");
  driver.Tap(MAIN_BUTTON);
  driver.Tap("BuyEnergyPopup/Full");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::VisitGirlPopup)) << "A refill does not confirm the visit";
  // Checked before the energy is written straight into the client's record below.
  ExpectInSync();
  // 3 energy was refused above, and 4 is enough for the same visit.
  Profile().CurrentEnergy = 4;
  driver.Tap(MAIN_BUTTON);
  EXPECT_FALSE(driver.IsShown("VisitGirlPopup"));
}

TEST_F(VisitTest, TheOtherFacesSayWhyThereIsNothingToDo) {
  StartOnMap([](Progress& progress) {
    progress.time_of_day = DayTimeType::Morning;
    // Moving these two leaves nobody at the Airport, which its message below depends on.
    progress.girls[ELISE].zone = progress.girls[NADIA].zone = ZoneType::Beach;
  });
  for (const auto& [zone, key] :
       {std::pair{"NightClub", "location_day_time_locked"}, {"Airport", "no_girls_in_zone"}}) {
    CheckInEveryLanguage(key, [&] { driver.Tap(Format("{0}/Place", zone)); });
    EXPECT_EQ(driver.TextOf("NoGirlText"), Locale::Get(key));
    // With nothing to do here, the button merely closes the popup and the map stays.
    driver.Tap(MAIN_BUTTON);
    EXPECT_FALSE(Popups().CurrentPopup());
    EXPECT_TRUE(driver.IsShown("TownMap"));
  }

  CheckInEveryLanguage("visit_soon", [&] { driver.Tap("Planetarium/Place"); });
  EXPECT_EQ(driver.TextOf("Conditions"), "Opening soon!");
  // Holds only if both are false: the main button is disabled and there is no InvisibleButton
  // either, whereas the locked zone below does have one.
  EXPECT_FALSE(IsMainButtonEnabled() || driver.IsShown("InvisibleButton"));

  CheckInEveryLanguage("visit_locked", [&] { driver.Tap("Park/Place"); });
  EXPECT_EQ(driver.TextOf("UnlockZoneText"), "Unlock Glasshouse Park and meet Yuna, Carmen!");
  EXPECT_EQ(FigureCount(), 2u);
  EXPECT_FALSE(IsMainButtonEnabled());
  driver.Tap("InvisibleButton");
  driver.WaitForText("Win 4 hearts with Elise\r\nHave 4 cameras");
  driver.Wait(0.5f);
  CheckScreen("visit_conditions");
}

}  // namespace
}  // namespace velmora
