/*
 * Plays a small comic, defined in the test as a template, through its five steps and checks
 * pictures, text and sound after each tap. The listener is added before Init, so a sound made by
 * the very first step would be noticed too.
 */
#include "DialogTest.h"
#include "core/resources/ResourceManager.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/audio/Speakers.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

using ComicsStepsTest = DialogTest;

TEST_F(ComicsStepsTest, SetSpritesVoiceOnlyBubblesAndFadeTexts) {
  Start({.sampleSave = "midgame"});
  Service<TemplateLibrary>().Define("Story", R"(<node fill="0" order="1000">
    <UIComicsElement>
      <step order="0" action="Appear" image="#Picture" resourceKey="comics_bubble_zahra"/>
      <step order="1" action="FastAppear" image="#Bubble" resourceKey="comics_bubble_beast" type="Bubble"/>
      <step order="2" action="TextAppear" text="#Caption" duration="0.2"/>
      <step order="3" action="Hide" image="#Picture" duration="0.2" control="BY_TAP BY_TIME"/>
      <step order="4" action="TextHide" text="#Caption" duration="0.2" control="BY_TIME"/>
    </UIComicsElement>
    <button name="Button" fill="0" sound=""/>
    <image name="Picture" size="100"/>
    <image name="Bubble" size="100"/>
    <text name="Caption" text="Meanwhile" color="white 0"/>
  </node>)");
  std::vector<std::string> heard;
  Service<Speakers>().OnPlay.Add(this, [&](const AudioClip& clip) { heard.push_back(clip.name); });
  const auto comics = Instantiate<UIComicsElement>("Story", Canvas());
  const Image& picture = *comics->GetNode().Find("Picture")->Get<Image>();
  const Text& caption = *comics->GetNode().Find("Caption")->Get<Text>();
  const auto advance = [&] {
    driver.TapAt({540, 200});
    driver.Wait(1);
  };

  comics->Init({});
  // Its page has only just come, and holds off taps until the player can have seen it.
  driver.Wait(Button::APPEARING_SECONDS);
  EXPECT_EQ(picture.GetSprite(), SpriteById("comics_bubble_zahra"));
  // The first picture has no type and stays silent; the voice is heard at the next step, whose
  // image is marked as a bubble.
  EXPECT_THAT(heard, testing::IsEmpty());
  advance();
  EXPECT_THAT(heard, testing::ElementsAre("comics_replica_beast"));
  EXPECT_EQ(caption.color.a, 0);
  advance();
  EXPECT_EQ(caption.color.a, 1);
  // One tap covers the last two steps: the picture hides in 0.2 seconds, then the caption follows
  // by time in another 0.2, well within the second that advance waits.
  advance();
  EXPECT_EQ(picture.color.a, 0);
  EXPECT_EQ(caption.color.a, 0);
  // A tap after the last step ends the comic and its handle becomes empty, so the references to
  // its picture and caption must not be used from here on.
  advance();
  EXPECT_FALSE(comics);
}

}  // namespace
}  // namespace velmora
