/*
 * Generates small comic stories as templates and plays them with taps and waits, reading the state
 * of the pictures as a short string such as "#+.". Make() builds a story without starting it,
 * while Play() also calls Init(), which begins the first step and counts the ends. A step fades
 * its picture in for a second and then waits for a tap, for its offset to pass, or for either,
 * depending on its control. After the last step the story waits for one more tap, reports its end
 * once and removes itself.
 */
#include "dialog/DialogComponents.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

class ComicsTest : public EngineTest {
 protected:
  ComicsTest() { RegisterDialogComponents(); }

  /// A story in which step i fades in picture i for a second, and has these further attributes.
  void Make(const std::vector<std::string>& steps) {
    std::string list, nodes;
    for (int i = 0; i < std::ssize(steps); ++i) {
      // Listed backwards: only the orders count.
      list.insert(
          0, Format(R"(<step order="{0}" action="Appear" image="#P{0}" duration="1" {1}/>)", i, steps[i]));
      nodes += Format(R"(<image name="P{0}" color="#FFFFFF" size="100"/>)", i);
    }
    // A new name for each story, so that a test which makes several never defines a template
    // twice.
    const std::string name = Format("Story{0}", ++stories);
    Service<TemplateLibrary>().Define(name, R"(<node fill="0"><UIComicsElement>)" + list +
                                                "</UIComicsElement>" + nodes +
                                                R"(<button name="Button" fill="0"/></node>)");
    comics = Instantiate<UIComicsElement>(name, Canvas());
    // Reset with each story, so a test that plays several counts the ends of the latest alone.
    ends = 0;
  }

  void Play(const std::vector<std::string>& steps, ComicsGroup group = ComicsGroup::NONE) {
    Make(steps);
    comics->Init({this, [this] { ++ends; }}, group);
  }

  /// For each picture: '#' when opaque, '+' while it fades and '.' before.
  std::string Pictures() {
    // Gives a tap or a new step two frames to take effect. Reading the pictures therefore moves
    // the story on a little.
    driver.Step(2);
    std::string marks;
    for (const Ref<Image>& image : comics->GetNode().GetAllBelow<Image>()) {
      marks += image->color.a == 1 ? '#' : image->color.a > 0 ? '+' : '.';
    }
    return marks;
  }

  void Tap() { driver.Tap("Button"); }

  Ref<UIComicsElement> comics;
  int ends = 0;
  int stories = 0;
};

TEST_F(ComicsTest, TapsCutFadesShortAndTheLastEndsIt) {
  Play({"", "", ""});
  EXPECT_EQ(Pictures(), "+..");
  // One tap does two things: it completes the first picture at once and starts the second.
  Tap();
  EXPECT_EQ(Pictures(), "#+.");
  // Time alone finishes the second fade but does not start the third step, which waits for a tap.
  driver.Wait(3);
  EXPECT_EQ(Pictures(), "##.");
  Tap();
  Tap();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(comics);
}

TEST_F(ComicsTest, TimedStepsIgnoreTapsAndWaitForOneAtTheEnd) {
  const std::string timed = R"(control="BY_TIME" offset="0.5")";
  Play({timed, timed});
  Tap();
  EXPECT_EQ(Pictures(), "+.");
  // The second step starts after 1 second of fading and 0.5 of offset, so at 1.6 it has just
  // begun.
  driver.Wait(1.6f);
  EXPECT_EQ(Pictures(), "#+");
  driver.Wait(5);
  EXPECT_EQ(ends, 0);
  Tap();
  EXPECT_EQ(ends, 1);
}

TEST_F(ComicsTest, ATapInThePauseBeforeTheLastStepStillLetsItEnd) {
  Play({R"(control="BY_TAP BY_TIME" offset="5")", ""});
  // The fade is over after 1 second and the pause would last until 6, so the tap falls into the
  // pause. It starts the last step and must not be counted as the tap that ends the story.
  driver.Wait(2);
  Tap();
  EXPECT_EQ(Pictures(), "#+");
  EXPECT_EQ(ends, 0);
  Tap();
  EXPECT_EQ(ends, 1);
}

TEST_F(ComicsTest, AChapterSkipsTheEarlierOnesAndLeavesOutTheLater) {
  const std::string first = R"(group="FIRST")", second = R"(group="SECOND")", third = R"(group="THIRD")";
  Play({first, first, second, third}, ComicsGroup::SECOND);
  // Both pictures of the first chapter are there at once, the second chapter starts to fade in,
  // and the third stays hidden.
  EXPECT_EQ(Pictures(), "##+.");
  comics->DoActionAnimationWrapper();
  comics->DoAction(true);
  // The end comes after the second chapter, without the third being played.
  EXPECT_EQ(ends, 1);

  // No step belongs to the requested chapter, so the story plays from its beginning instead of
  // skipping everything.
  Play({first, first}, ComicsGroup::THIRD);
  EXPECT_EQ(Pictures(), "+.");
  // Without steps there is nothing to wait for, and Init() reports the end at once.
  Play({});
  EXPECT_EQ(ends, 1);
}

TEST_F(ComicsTest, APhotoShowsAllAndATapTogglesItsBubbles) {
  Make({"", R"(type="Bubble" target="#P1")"});
  // Init() has not been called, and Clear() has to cope with that.
  comics->Clear();
  comics->SetForPhoto();
  EXPECT_EQ(Pictures(), "##");
  Tap();
  // The bubble's picture is switched off, not made transparent, and so drops out of the string
  // instead of showing as a dot.
  EXPECT_EQ(Pictures(), "#");
  Tap();
  EXPECT_EQ(Pictures(), "##");
}

}  // namespace
}  // namespace velmora
