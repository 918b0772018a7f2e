/*
 * Runs the tutorial manager on the hub with a small script that is put into the template library
 * under the name of the game's own. The script is empty while the game boots and gets its content
 * once the static data can supply two lines of the guide; Init then makes the manager take it up.
 * A listener records the stages as they start, and the tests compare this record, the requests to
 * the server and the nodes on the screen with what the script asks for. Targets and triggers are
 * made from XML on the spot, so a test decides whether they exist before or after their stage.
 */
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "engine/draw/Graphic.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "localserver/game/Player.h"
#include "map/town/MapGameplayManager.h"
#include "map/tutorial/TutorialManager.h"
#include "map/tutorial/UITutorialElement.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// {0} and {1} are lines of the guide.
constexpr char SCRIPT[] = R"(
  <tutorial type="FinishTutorial" category="UI" order="3">
    <stage id="TutorFinish" order="0" view="Prefabs/Tutorial/Note" lines="{0}"/>
  </tutorial>
  <tutorial type="FirstMap" category="UI" order="1" next="GirlInfo" delay="0.5">
    <stage id="Map0" order="0" view="Prefabs/Tutorial/Talk" lines="{0} no_such_line {1}" startOffset="0.5"/>
    <stage id="Map1" order="1" view="Prefabs/Tutorial/HintTop" lines="{0}" completeType="Trigger" hand="true"/>
    <stage id="Map2" order="2" view="Prefabs/Tutorial/HintBottom" lines="{1}" completeType="Action"/>
    <stage id="DateGirl0" order="4" view="Prefabs/Tutorial/Note"/>
  </tutorial>
  <tutorial type="GirlInfo" category="UI" order="2">
    <stage id="GirlInfo0" order="0" view="Prefabs/Tutorial/Note" lines="{1}"/>
  </tutorial>
  <tutorial type="Match3StartMatch" category="Match3" next="Match3DestroyHearts">
    <stage id="Intro0" order="0" view="Prefabs/Tutorial/Note"/>
  </tutorial>
  <tutorial type="Match3DestroyHearts" category="Match3">
    <stage id="DestroyPassionGem" order="0" view="Prefabs/Tutorial/Note"/>
  </tutorial>
  <tutorial type="Match3DestroyBaseGems" category="Match3">
    <stage id="DestroyBaseGem" order="0" view="Prefabs/Tutorial/Note"/>
  </tutorial>)";

/// The game on its hub, with a small script in place of its own.
class TutorialRunnerTest : public PlayTest {
 protected:
  void SetUp() override {
    Prepare({.sampleSave = "midgame",
             .editPlayer = [](localserver::Player& player) { player.progress.tutorial_steps.clear(); }});
    // The player has no step done, so with a filled script a tutorial could start during the boot,
    // before the test is ready.
    DefineScript("");
    Boot();
    WaitUntilLoaded();

    // The lines come from the static data, which is why the script can be filled in only after
    // loading.
    const auto& lines = FindById(StaticData::Data().Girls, TUTORIAL_GUIDE_ID)->Replics;
    firstLine = lines.at(0)->LocalizationKey;
    secondLine = lines.at(1)->LocalizationKey;
    DefineScript(Format(SCRIPT, firstLine, secondLine));
    // Defining a script changes only the template, so Init has to follow for the manager to use
    // it.
    Tutorials().Init();
    Tutorials().OnTutorialStageStarted.Add(
        this, [this](const TutorialStage& stage) { stages.push_back(EnumName(stage.Id)); });
  }

  static void DefineScript(const std::string& tutorials) {
    Service<TemplateLibrary>().Define(TutorialDatabase::FILE_NAME,
                                      "<node><TutorialDatabase>" + tutorials + "</TutorialDatabase></node>");
  }

  static Ref<Node> Make(const std::string& xml) {
    Service<TemplateLibrary>().Define("Made", xml);
    return Instantiate("Made", Canvas());
  }

  // The stage also names the button: "Map1" makes "Map1Target". `place` goes to the button's node,
  // such as its position or order, while `attributes` goes to its tutorial element.
  static Ref<Node> MakeTarget(std::string_view stage, std::string_view place,
                              std::string_view attributes = "") {
    return Make(Format(R"(<use name="{0}Target" template="Prefabs/UI/TextButton" key="ok" {1}>
                            <UITutorialElement stage="{0}" triggerButton="#" handOffset="90 -10" {2}/>
                            <use template="Prefabs/Tutorial/Highlight"/>
                          </use>)",
                       stage, place, attributes));
  }

  void WaitForStage(TutorialStageType id) {
    // Being the current stage is not enough, since a stage becomes current before it is shown.
    // Map0 comes after a delay of 0.5 s and an offset of 0.5 s, so at 0.75 s it is current but not
    // yet on the screen.
    driver.WaitUntil([&] { return Tutorials().IsStageShown() && Tutorials().CurrentStage()->Id == id; },
                     EnumName(id));
  }

  std::string firstLine;
  std::string secondLine;
  std::vector<std::string> stages;
};

TEST_F(TutorialRunnerTest, APlayerIsLedThroughTalkLitTargetsAndATrigger) {
  const Ref<Node> first = MakeTarget("Map1", R"(at="0 -400")");
  ASSERT_TRUE(Tutorials().HaveUncompletedTutorial());
  Tutorials().LoadCurrentUncompletedTutorial();
  driver.Wait(0.75f);
  EXPECT_TRUE(UIManager::Instance().IsLocked());

  // The script has "no_such_line" between these two, and the loop does not meet it: a key without
  // a line is skipped. Each line takes two taps, one to finish the typing and one to go on.
  for (const std::string& line : {firstLine, secondLine}) {
    driver.WaitForText(Locale::Get(line));
    EXPECT_FALSE(driver.CanTap("Map1Target"));
    driver.Tap("TutorialManager/Shade");
    CheckScreen("tutorial_view_talk");
    driver.Tap("TutorialManager/Shade");
  }

  WaitForStage(TutorialStageType::Map1);
  // A stage of the Trigger type must outlast taps elsewhere. The target sits 400 below the centre,
  // so these miss it.
  for (int tap = 0; tap < 4; ++tap) driver.TapAt(Driver::CenterOf(Canvas()));
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.IsShown("Map1Target/Hand"));
  CheckScreen("tutorial_view_hint_top");
  driver.Tap("Map1Target");
  // The second tap falls on a target that has done its work, and must not complete anything more.
  driver.Tap("Map1Target");
  EXPECT_FALSE(driver.IsShown("TutorialManager/Shade") || driver.IsShown("Hand") ||
               driver.IsShown("Map1Target/Highlight"));
  // The button had no sorting order of its own, so it must get back none, and not zero.
  EXPECT_EQ(first->sortingOrder, std::nullopt);

  // This activator is for a stage that is not the next one, so a full second later the record
  // still ends with Map1. The one for Map2 moves things on.
  Make(R"(<node><UITutorialTriggerActivator stage="GirlGift0"/></node>)");
  driver.Wait(1);
  EXPECT_THAT(stages, ElementsAre("Map0", "Map1"));
  Make(R"(<node><UITutorialTriggerActivator stage="Map2" delay="0.2"/></node>)");
  WaitForStage(TutorialStageType::Map2);

  // This target appears when its stage is already shown, and must light up all the same. Its
  // `nextOrder` replaces the order of 5 once the stage is over, which is why 12 is expected below.
  const Ref<Node> second = MakeTarget("Map2", R"(at="0 400" order="5")", R"(nextOrder="12")");
  const Ref<Node> arrow = Instantiate("Prefabs/Tutorial/Arrow", *second);
  arrow->SetAnchoredPosition({0, 90});
  driver.Wait(4.2f);
  CheckScreen("tutorial_view_hint_bottom");
  arrow->SetActive(false);
  arrow->SetActive(true);
  EXPECT_EQ(arrow->Child(0).Get<Graphic>()->color.a, 0) << "An arrow shown again fades in again";
  EXPECT_EQ(arrow->Child(0).AnchoredPosition().y, 0) << "and bobs from where it rests";
  EXPECT_THAT(Sent("complete_tutorial_step"), IsEmpty());
  driver.Tap("Map2Target");
  EXPECT_EQ(second->sortingOrder, 12);

  WaitForStage(TutorialStageType::GirlInfo0);
  driver.Wait(0.5f);
  CheckScreen("tutorial_view_note");
  driver.Tap("TutorialManager/Button");
  driver.Tap("Map1Target");
  WaitForServer();
  // The orders in the script jump from 2 to 4, and DateGirl0 does not start: the tutorial ends at
  // the gap and its successor takes over.
  EXPECT_THAT(stages, ElementsAre("Map0", "Map1", "Map2", "GirlInfo0"));
  // One request for each finished tutorial: 100 for FirstMap, then 130 for GirlInfo.
  EXPECT_THAT(Sent("complete_tutorial_step"), ElementsAre(HasSubstr("100"), HasSubstr("130")))
      << "A tap on a spent trigger must not end the tutorial again";
}

TEST_F(TutorialRunnerTest, TheQueueGoesBeforeTheSuccessorAndACompleteSuccessorEndsTheLine) {
  Tutorials().StartTutorial(TutorialType::Match3StartMatch);
  // A tutorial started while another is active waits in the queue. It goes before the hearts named
  // as the successor of the first, and the hearts do not follow afterwards either.
  Tutorials().StartTutorial(TutorialType::Match3DestroyBaseGems);
  driver.Tap("TutorialManager/Button");
  driver.Tap("TutorialManager/Button");
  driver.Wait(0.5f);
  EXPECT_THAT(stages, ElementsAre("Intro0", "DestroyBaseGem"));
  EXPECT_FALSE(Tutorials().IsTutorialActive);

  Tutorials().Init();
  // With the successor already complete, the first tutorial has nothing to hand over to and the
  // line ends. Starting the first once more then does nothing, as it is complete too.
  Tutorials().CompleteTutorialStep(static_cast<int>(TutorialType::Match3DestroyHearts), true, true);
  Tutorials().StartTutorial(TutorialType::Match3StartMatch);
  driver.Tap("TutorialManager/Button");
  Tutorials().StartTutorial(TutorialType::Match3StartMatch);
  EXPECT_FALSE(Tutorials().IsTutorialActive);

  // The error is announced before the call that logs it; the script has no tutorial of this type.
  ExpectError("Tutorial with Type GirlGift does not found");
  Tutorials().StartTutorial(TutorialType::GirlGift);
}

TEST_F(TutorialRunnerTest, TheWholeIsCompleteWhenItsLastTutorialStarts) {
  int completions = 0;
  Tutorials().OnTutorialFullComplete.Add(this, [&] { ++completions; });
  MakeTarget("TutorFinish", "");
  // Steps 100 and 130 are the two other UI tutorials of the script, so the finishing one is all
  // that is left.
  Backend().EditPlayer([](localserver::Player& player) { player.progress.tutorial_steps = {100, 130}; });
  Sync();
  EXPECT_FALSE(Tutorials().IsTutorialFullComplete());

  ASSERT_TRUE(Tutorials().HaveUncompletedTutorial());
  Tutorials().LoadCurrentUncompletedTutorial();
  // The event comes at the start of the last tutorial, before its stage is on the screen.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tutorials().HaveUncompletedTutorial());
  WaitForStage(TutorialStageType::TutorFinish);
  EXPECT_FALSE(driver.IsShown("TutorFinishTarget/Highlight"));

  Sync();
  EXPECT_EQ(completions, 1) << "A profile raises nothing";
}

TEST_F(TutorialRunnerTest, OnlyAnEnabledTargetOfAShownStageLightsUp) {
  Tutorials().StartTutorial(TutorialType::FirstMap);
  driver.Wait(0.75f);
  ASSERT_EQ(Tutorials().CurrentStageType(), TutorialStageType::Map0);
  const Ref<Node> early = MakeTarget("Map0", R"(order="5")");
  const Ref<Node> disabled = MakeTarget("Map0", "", R"(enabled="false")");
  // At 0.75 s Map0 is current but not shown, so the target must still have its own order.
  EXPECT_EQ(early->sortingOrder, 5);

  WaitForStage(TutorialStageType::Map0);
  EXPECT_GT(early->sortingOrder, 400);
  EXPECT_EQ(disabled->sortingOrder, std::nullopt);

  // The element is set up again while it is lit. If it took the raised order for its own, the
  // check below would find a value above 400 instead of 5.
  early->Get<UITutorialElement>()->Init(TutorialStageType::Map0, /*reinit=*/true);
  Tutorials().NextTutorialStage();
  EXPECT_EQ(early->sortingOrder, 5);
}

TEST_F(TutorialRunnerTest, NothingLeavesTheInputBlocked) {
  const Ref<Node> activator = Make(R"(<node><UITutorialTriggerActivator delay="5"/></node>)");
  EXPECT_TRUE(UIManager::Instance().IsLocked());
  // The activator goes long before its 5 s are over, and the lock that it holds has to go with it.
  activator->Destroy();
  driver.Step();
  EXPECT_FALSE(UIManager::Instance().IsLocked());

  // The two moments differ in what Init interrupts: at 0.75 s the tutorial is still waiting to
  // show its stage, and at 2 s the stage is up.
  for (const float seconds : {0.75f, 2.f}) {
    Tutorials().StartTutorial(TutorialType::FirstMap);
    driver.Wait(seconds);
    Tutorials().Init();
    driver.Wait(1);
    EXPECT_TRUE(driver.CanTap("Tabs/QuestTab")) << "after a restart " << seconds << " s into a tutorial";
  }
}

TEST_F(TutorialRunnerTest, AResumedTutorialOpensItsScreenEvenWhenTheGuideIsNowhere) {
  // GirlCompliment has to stay last, because the test goes on from its popup to start the date.
  const std::pair<const char*, const char*> cases[] = {{"UpgradeUserSkill", "ProfileScreen"},
                                                       {"GirlGift", "GirlMenu"},
                                                       {"GirlDialogAndDating", "GirlMenu"},
                                                       {"GirlCompliment", "StartMatchPopup"}};
  for (const auto& [type, screen] : cases) {
    DefineScript(Format(R"(<tutorial type="{0}" category="UI">
                             <stage id="Intro0" order="0" view="Prefabs/Tutorial/Note"/>
                           </tutorial>
                           <tutorial type="Match3StartMatch" category="Match3"/>)",
                        type));
    Tutorials().Init();
    // The guide is taken out of her zone and the girls are placed anew, so the screens must open
    // without her on the map.
    FindById(StaticData::Data().Girls, TUTORIAL_GUIDE_ID)->CurrentZone = ZoneType::None;
    MapGameplayManager::Instance().PrepareGirls();
    UIManager::Instance().ShowMainWindow();
    driver.Tap("TutorialManager/Button");
    EXPECT_TRUE(driver.IsShown(screen)) << type;
    if (driver.IsShown("ProfileScreen")) {
      // The profile is left by its tab, so that the next case starts from the map again.
      driver.Tap("Tabs/MapTab");
      EXPECT_FALSE(driver.IsShown("ProfileScreen"));
    } else {
      EXPECT_FALSE(driver.IsShown("MainMenuScreen")) << type;
    }
    WaitForServer();
  }
  EXPECT_EQ(MainData().SelectedGirl()->Id, TUTORIAL_GUIDE_ID);
  driver.Tap("StartMatchPopup/StartButton");
  driver.WaitUntil([] { return CurrentMatch().IsMatch3Active(); }, "the date");
}

TEST_F(TutorialRunnerTest, TheHelpPopupsTurnTheirPagesInEveryLanguage) {
  for (const auto language : {LocalizationLanguage::Chinese, LocalizationLanguage::Japanese,
                              LocalizationLanguage::Russian, LocalizationLanguage::English}) {
    Locale::Change(language);
    Popups().ShowPopup(UIpopupType::TutorialPopup);
    for (const auto [dot, page] : {std::pair{2, "Bombs"}, {1, "Hearts"}, {0, "Chains"}}) {
      driver.Tap(Format("TutorialPopup/Step[{0}]", dot));
      // The three flags add up to 1 only if a single page is shown, so a page left open under the
      // new one fails.
      EXPECT_EQ(driver.IsShown("Bombs") + driver.IsShown("Hearts") + driver.IsShown("Chains"), 1);
      EXPECT_TRUE(driver.IsShown(page));
      CheckScreen("help_" + EnumName(language));
    }
    driver.Tap("TutorialPopup/CloseButton");

    Popups().ShowPopup(UIpopupType::ExtraTutorialPopup);
    driver.Wait(0.5f);
    for (int page = 0;; ++page) {
      CheckScreen(Format("tips_{0}_{1}", page, EnumName(language)));
      // The loop has no count of pages: it relies on the popup hiding NextPage on its last one.
      if (!driver.IsShown("NextPage")) break;
      driver.Tap("NextPage");
    }
    driver.Tap("ExtraTutorialPopup/CloseButton");
  }

  Popups().ShowPopup(UIpopupType::ExtraTutorialPopup);
  driver.Tap("ExtraTutorialPopup/ConfirmButton");
  EXPECT_TRUE(Popups().IsCurrentPopup(UIpopupType::CrystallShopPopup));
  EXPECT_EQ(Popups().MaxPopupWeight(), 2);
}

}  // namespace
}  // namespace velmora
