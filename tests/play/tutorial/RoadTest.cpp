// The new player's road, from the opening scene to free play, with the game's own script.
#include <random>
#include <set>

#include "core/data/DialogDatabase.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "localserver/content/Content.h"
#include "localserver/game/Player.h"
#include "map/tutorial/TutorialManager.h"
#include "map/tutorial/UITutorialElement.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"
#include "support/MatchBot.h"
#include "support/PlayTest.h"
#include "support/Prompts.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

using testing::ElementsAreArray;
using testing::IsSupersetOf;

// The order counts, as the tests compare the stages they went through with this list item by item.
// Travel also uses it to tell stages from the other places.
const std::vector<std::string> ROAD = {
    "Intro0",          "Intro1",          "Intro2",     "Intro3",      "Map0",        "Map1",
    "UserSkill0",      "UserSkill1",      "Map2",       "DateGirl0",   "DateGirl1",   "DateGirl2",
    "DateGirl3",       "DateGirl4",       "GirlInfo0",  "GirlInfo1",   "GirlInfo2",   "GirlInfo2_1",
    "GirlInfo3",       "GirlGift0",       "GirlGift1",  "GirlDialog0", "GirlDialog1", "GirlDating0",
    "GirlCompliment0", "GirlCompliment1", "TutorFinish"};

/// The stages that light a target without the hand.
const std::set<std::string> POINTED_AT = {"Intro1",    "Intro2",      "Map1",     "DateGirl2",
                                          "DateGirl3", "GirlInfo2_1", "GirlInfo3"};

/// Plays as someone who knows nothing but what the screen shows.
class RoadTest : public PlayTest {
 protected:
  static constexpr int MARINA = 3;
  static constexpr int POPPY = 4;
  // A bound for a player who is stuck. With 0.1 s after an act, 4000 of them make about 400 s of
  // game time, besides what the acts take themselves.
  static constexpr int MAX_ACTS = 4000;

  /// Goes on to the tutorial's end. `onPlace` hears of each stage, date and talk that the player comes to.
  void Travel(const std::function<void(const std::string&)>& onPlace) {
    std::string last;
    for (int act = 0; !IsOver(); ++act) {
      // A failed ASSERT leaves Travel but not the test that called it, so the checks after the
      // call still run.
      ASSERT_LT(act, MAX_ACTS) << "Stuck after " << last;
      const std::string place = Place();
      // The exchange stores the new place and gives back the one before, so a place is reported
      // once on arrival, and the rounds after that act on it. Seeing Intro0, Intro0, Intro1 means
      // report, act, report. An empty place leaves `last` as it was and is a moment to act.
      if (!place.empty() && std::exchange(last, place) != place) {
        // Moves, questions and results go to `onPlace` too, but `stages` keeps just the names
        // found in `ROAD`, so that it can be compared with it.
        if (std::ranges::count(ROAD, place) > 0) stages.push_back(place);
        onPlace(place);
      } else {
        Act();
        driver.Wait(0.1f);
      }
    }
    // The tests read the saved progress next, so the requests still under way have to arrive
    // first.
    WaitForServer();
  }

  // Both halves are needed: the whole counts as complete as soon as its last tutorial starts,
  // while that tutorial still has its stage to show.
  static bool IsOver() { return Tutorials().IsTutorialFullComplete() && !Tutorials().IsTutorialActive; }

  // The order of the checks decides which name wins when several things are on the screen: a stage
  // of the tutorial hides the result, the result a question, and a question the board. The number
  // of turns is part of a move's name, so the second move with girl 3 is "move_3_1", a new place
  // after "move_3_0". Empty means that there is nothing to report.
  std::string Place() const {
    if (Tutorials().IsStageShown()) return EnumName(Tutorials().CurrentStage()->Id);
    const std::string girl = MainData().SelectedGirl() ? ToText(MainData().SelectedGirl()->Id) : "";
    if (driver.IsShown("Match3ResultPopup")) return "result_" + girl;
    if (driver.IsShown("AnswerGroup")) return "question_" + girl;
    return CanMove() ? Format("move_{0}_{1}", girl, CurrentMatch().TotalTurnsInGame) : "";
  }

  // Away from a date there is no board, and a new one may have no cells yet, so both are ruled out
  // before the match is asked. A gem that stays highlighted also counts as a chance to move, even
  // if the match does not say that it is interactable.
  bool CanMove() const {
    const MainField* board = driver.Find<MainField>();
    if (!board || board->Cells().empty() || Tutorials().IsTutorialActive) return false;
    return CurrentMatch().Interactable() || std::ranges::any_of(board->Cells(), [](const auto& cell) {
             return cell->CurrentGem() && cell->CurrentGem()->StaysHighlighted();
           });
  }

  // Does one thing at most, in a fixed order of urgency, and may do nothing at all. The caller
  // then waits a little and tries again, so nothing in here has to wait for the screen to be
  // ready.
  void Act() {
    if (FollowPrompt(driver)) return;
    // A stray tap may have opened an item's tooltip, which a player closes first.
    if (driver.IsShown("Tooltips/Tooltip/CloseButton")) return driver.Tap("Tooltips/Tooltip/CloseButton");
    if (driver.IsShown("Match3ResultPopup")) {
      // While a tutorial is active the result is left alone, and the act passes without a tap.
      if (!Tutorials().IsTutorialActive) driver.Tap("Match3ResultPopup/ConfirmButton");
    } else if (CanMove()) {
      Move();
    }
  }

  /// The first move of a date is honest, and the second decides it.
  void Move() {
    MatchBot bot(driver);
    // When no turn comes, the move is given up and a later act tries again.
    if (!bot.WaitForTurn()) return;
    Match3Data& match = CurrentMatch();
    // One point short of the goal, the next chain that scores wins: with a goal of 500 the score
    // becomes 499. The visual score is set together with the real one, so that the two agree.
    if (match.TotalTurnsInGame > 0 && wins) match.SetScore(match.VisualScore = match.GoalScore() - 1);
    // Losing works through the turns instead: the move about to be made becomes the last one, and
    // the weakest chain is played with it.
    if (match.TotalTurnsInGame > 0 && !wins) match.SetTurnsLeft(match.VisualTurnsLeft = 1);
    bot.Play(wins ? bot.BestChain() : bot.WeakestChain());
  }

  /// Waits for the guide to finish her line, and takes the picture.
  void Look(const std::string& name) {
    driver.Wait(0.6f);
    if (const Node* line = driver.Find("TutorialManager/Line")) {
      // The line is typed out letter by letter, and a negative count means that it is shown whole.
      // Without this wait the picture would catch it half written. Views with no line go straight
      // to the picture.
      driver.WaitUntil([&] { return line->Get<Text>()->visibleCharacters < 0; }, "her whole line");
    }
    CheckScreen(name);
  }

  /// A stage of `POINTED_AT` has an arrow point at its target, on the screen and clear of the guide, and
  /// takes it along when it ends.
  void ExpectArrow(const std::string& place) const {
    const std::vector<Node*> arrows = driver.FindAll("Arrow");
    // The exact number is checked, so an arrow left behind by the stage before fails here, even at
    // a place that should have none.
    ASSERT_EQ(arrows.size(), POINTED_AT.contains(place) ? 1u : 0u) << place;
    if (arrows.empty()) return;
    const auto onScreen = [](const Node& node) {
      const Rect world = node.WorldRect();
      return Rect{Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
    };
    // The first child is measured and not the node itself, since the child is the part that bobs
    // and fades.
    const Rect arrow = onScreen(arrows.front()->Child(0));
    const Rect screen{{}, Screen::Size()};
    EXPECT_TRUE(screen.Contains(arrow.min) && screen.Contains(arrow.max))
        << place << " points from off the screen";
    // The strip is used here without a check for null, so a stage can join `POINTED_AT` only if
    // its view has a Strip.
    EXPECT_TRUE(arrow.Intersect(onScreen(*driver.Find("TutorialManager/Strip"))).IsEmpty())
        << place << " points from behind the guide";
  }

  /// The guide leaves the title of the popup that she speaks over readable, and the frame round a lit target
  /// covers no letters of its screen or popup beside the target.
  void ExpectReadable(const std::string& place) const {
    const Node* strip = driver.Find("TutorialManager/Strip");
    const Node* title = driver.Find("Popups/Ribbon/Title");
    if (strip && title) {
      EXPECT_TRUE(OnScreen(*strip).Intersect(OnScreen(*title)).IsEmpty()) << place << " hides the title";
    }
    for (const Node* frame : driver.FindAll("Highlight")) {
      const Node& target = *frame->Parent();
      // A frame whose parent is not a target of the tutorial has nothing to do with the stage and
      // is passed over.
      if (!target.Get<UITutorialElement>()) continue;
      const Rect lit = OnScreen(*frame);
      for (const Ref<Text>& text : WindowOf(target).GetAllBelow<Text>()) {
        const Node& node = text->GetNode();
        // The bounds of the letters are used and not those of the text's node, which may be much
        // larger. They go through world to screen units, so that they can be compared with the
        // frame.
        const Rect ink = node.ToWorld().Bounds(text->InkBounds());
        const Rect covered = lit.Intersect({Screen::WorldToScreen(ink.min), Screen::WorldToScreen(ink.max)});
        // The target's own label may be covered by its frame, and a text that is empty or fully
        // transparent has nothing to hide.
        if (node.IsWithin(target) || text->GetText().empty() || text->color.a == 0) continue;
        // An overlap passes if it is thin in one direction: 3 by 40 is let through, 5 by 40 is
        // not.
        EXPECT_TRUE(covered.Width() < TOLERANCE || covered.Height() < TOLERANCE)
            << place << " lights " << target.name << " over \"" << text->GetText() << "\"";
      }
    }
  }

  static Rect OnScreen(const Node& node) {
    const Rect world = node.WorldRect();
    return {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
  }

  /// The popup or the screen that the node belongs to.
  static const Node& WindowOf(const Node& node) {
    // Climbs until the parent is one of the two containers, so a button deep in a popup gives the
    // node directly below "Popups". A node under neither gives the topmost node of its tree.
    const Node* window = &node;
    while (window->Parent() && window->Parent()->name != "Popups" && window->Parent()->name != "SafeArea") {
      window = window->Parent();
    }
    return *window;
  }

  /// How far a frame may reach over letters, as its glow fades out.
  static constexpr float TOLERANCE = 4;

  void ExpectFreePlay() {
    EXPECT_THAT(Backend().SavedProgress().tutorial_steps,
                IsSupersetOf({100, 110, 120, 130, 140, 150, 170, 180, 1000}));
    ExpectInSync();
    Popups().HideAll();
    // Opening the quests and going back shows that the hub takes input again. The popups are
    // hidden first, as one of them could lie over the tabs.
    driver.Tap("Tabs/QuestTab");
    driver.WaitFor("QuestsScreen");
    driver.Back();
    driver.WaitUntilGone("QuestsScreen");
  }

  // Move reads this, so a test that wants to lose sets it before it calls Travel.
  bool wins = true;
  std::vector<std::string> stages;
};

TEST_F(RoadTest, TappingWhatIsAskedForLeadsToFreePlay) {
  Start({.hasAnnouncements = true});
  Travel([&](const std::string& place) {
    // Look comes first because it waits: by the time the arrow and the texts are measured, the
    // guide has finished her line.
    Look("road_" + place);
    ExpectArrow(place);
    ExpectReadable(place);
  });
  EXPECT_THAT(stages, ElementsAreArray(ROAD));

  const localserver::Progress saved = Backend().SavedProgress();
  EXPECT_EQ(saved.skills.at(static_cast<int>(UserSkillType::Red)), 1);
  EXPECT_EQ(saved.girls.at(POPPY).gifts.size(), 1u);
  EXPECT_EQ(saved.girls.at(MARINA).hearts + saved.girls.at(POPPY).hearts, 2);
  EXPECT_EQ(Sent("use_item").size(), 1u);
  driver.Wait(1);
  CheckScreen("road_end");
  ExpectFreePlay();
}

TEST_F(RoadTest, TheFirstChainsNoteGoesOnceThePlayerHasMadeIt) {
  Start();
  for (int act = 0; Place() != "Intro3"; ++act) {
    ASSERT_LT(act, MAX_ACTS);
    Act();
    driver.Wait(0.1f);
  }
  driver.Wait(1);
  MatchBot bot(driver);
  // The drag leaves the finger down, and the release is what plays the chain. The note then has a
  // single second to go.
  bot.Drag(bot.AnyChainOnScreen());
  driver.Release();
  driver.WaitUntil([] { return !Tutorials().IsStageShown(); }, "the note to go", 1);
  driver.WaitUntil([] { return CurrentMatch().TotalTurnsInGame == 1; }, "the move to count");
}

TEST_F(RoadTest, SoDoesLosingBothDatesInRussianOnATallScreen) {
  // The height is set before the start, so that the game is laid out for the tall screen from its
  // first frame.
  Screen::SetHeight(Screen::MAX_HEIGHT);
  Start();
  Locale::Change(LocalizationLanguage::Russian);
  wins = false;
  Travel([&](const std::string& place) {
    Look("road_lost_" + place);
    ExpectArrow(place);
    ExpectReadable(place);
  });
  EXPECT_THAT(stages, ElementsAreArray(ROAD));
  EXPECT_EQ(Backend().SavedProgress().dates_won, 0);
  // After the lost dates this popup is open at the end of the road and has to be closed before the
  // free play.
  driver.Tap("ExtraTutorialPopup/CloseButton");
  ExpectFreePlay();
}

TEST_F(RoadTest, SoDoesQuittingOnceAtEveryPlace) {
  Start();
  std::set<std::string> quitAt;
  Travel([&](const std::string& place) {
    // A place is met again after the restart. The set lets it through once, as otherwise the game
    // would be restarted there without end.
    if (!quitAt.insert(place).second) return;
    Restart();
  });
  EXPECT_THAT(quitAt, IsSupersetOf(ROAD));
  // Even with a restart at each place, the upgrade must not be paid for twice.
  EXPECT_EQ(Sent("upgrade_user_skill").size(), 1u);
  EXPECT_GE(Backend().SavedProgress().day, 2) << "A zone has become ready to unlock on the way";
  ExpectFreePlay();
}

TEST_F(RoadTest, ATalkThatIsRepeatedAtEveryLaunchNeverLacksEnergy) {
  Start({.editPlayer = [](localserver::Player& player) {
    player.progress.opening_played = true;
    // The player resumes with the early steps done, no energy left and the girl as tired as the
    // balance allows. The talk still has to start, and just once.
    player.progress.tutorial_steps = {100, 110, 120, 130, 140, 1000};
    player.progress.energy = 0;
    player.progress.girls[POPPY].fatigue = player.content.Balance().max_girl_energy_count;
  }});
  Travel([](const std::string&) {});
  EXPECT_EQ(Sent("start_dialog").size(), 1u);
}

TEST_F(RoadTest, StrayTapsDragsAndKeysLeadNowhere) {
  Start();
  // The fixed seed gives the same stray taps in each run, so a failure can be repeated.
  std::mt19937 random(1);
  const auto anywhere = [&] {
    return Vec2{std::uniform_real_distribution(0.f, Screen::Size().x)(random),
                std::uniform_real_distribution(0.f, Screen::Size().y)(random)};
  };
  Travel([&](const std::string&) {
    if (const Node* hand = driver.Find("Hand")) {
      const Vec2 target = Driver::CenterOf(*hand);
      driver.Wheel(target, -10);
      driver.Drag(target, target + Vec2{0, 600});
      driver.Wait(0.5f);
      // The hand is looked up anew, since the wheel and the drag may have ended the node found
      // before. It must be less than 60 units from its old place, or the target has scrolled with
      // the list.
      hand = driver.Find("Hand");
      ASSERT_TRUE(hand);
      ASSERT_LT((Driver::CenterOf(*hand) - target).Length(), 60) << "The target was scrolled away";
      driver.TapAt(target);
    }
    // Also through the pause before the next stage, up to the last one, after which anything is allowed.
    for (int tap = 0; tap < 40 && !Tutorials().IsTutorialFullComplete(); ++tap) {
      driver.TapAt(anywhere());
      driver.Back();
    }
  });
  ExpectFreePlay();
}

TEST_F(RoadTest, EveryLineAndNoteFitsInEveryLanguage) {
  Start({.sampleSave = "midgame"});
  const auto script = Instantiate<TutorialDatabase>(TutorialDatabase::FILE_NAME, Canvas());
  for (const Tutorial& tutorial : script->Tutorials) {
    for (const TutorialStage& stage : tutorial.Stages) {
      const Ref<Node> view = Instantiate(stage.View, Canvas());
      const Ref<Node> line = view->Find("Line");
      // The guide's views have a Line and the notes a Text, so one of the two must be there.
      Text& text = *(line ? line : view->Find("Text"))->Get<Text>();
      // With best fit on, a long text would shrink until it fitted, and the check for overflow
      // would prove nothing.
      text.SetBestFit(false);
      driver.Step();
      for (const auto language : {LocalizationLanguage::Russian, LocalizationLanguage::Japanese,
                                  LocalizationLanguage::Chinese, LocalizationLanguage::English}) {
        Locale::Change(language);
        for (const std::string& key : stage.tutorialLocalizationKeys) {
          text.SetText(Locale::Get(key));
          EXPECT_FALSE(text.Overflows() || text.HasMissingGlyph()) << text.GetText();
          // Lines of the guide also need an entry in the dialog database, while notes are exempt.
          EXPECT_TRUE(!line || DialogDatabase::Data().GetReplic(key)) << key << " would not be spoken";
        }
      }
      view->Destroy();
    }
  }
}

/// The news of the first date rises clear of the guide's face and words, in every language.
class FirstNewsTest : public RoadTest, public testing::WithParamInterface<LocalizationLanguage> {};

TEST_P(FirstNewsTest, RisesClearOfTheGuide) {
  Start();
  Locale::Change(GetParam());
  // The text is fetched after the change of language, because the news is recognised by its words
  // on the screen.
  const std::string news = Locale::Get("new_photo");
  for (int act = 0; !driver.ShowsText(news); ++act) {
    ASSERT_LT(act, MAX_ACTS);
    Act();
    driver.Wait(0.1f);
  }
  driver.Wait(1);
  CheckScreen("road_first_news_" + EnumName(GetParam()));
  driver.WaitUntil([&] { return !driver.ShowsText(news); }, "the news to go");
  // The crossings are read after the news has gone, so that its whole way up is covered and not
  // just the moment of the picture.
  EXPECT_THAT(crossingWatch.Crossings(), testing::IsEmpty());
}

// The prefix is left empty, so the names begin with the suite itself, as in
// "FirstNewsTest.RisesClearOfTheGuide/Russian".
INSTANTIATE_TEST_SUITE_P(, FirstNewsTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace velmora
