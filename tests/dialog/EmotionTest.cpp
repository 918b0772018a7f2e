/*
 * Checks how emotion animations play, from a single strip up to a controller that runs a whole
 * emotion. The fixture puts an image and its AnimationElement on one node; Play starts a stage,
 * and Watch steps the driver and reads the frames back from the image's texture offset, so times
 * are in engine time. The remaining tests cover the weighted choice of a strip, the order in which
 * the controller announces stages, and the sprites that the built-in database names.
 */
#include "dialog/emotion/AnimationElement.h"
#include "dialog/emotion/EmotionsController.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class EmotionTest : public EngineTest {
 protected:
  EmotionTest() { element.target = image; }

  // The start time is captured here, so completedAfter includes the start offset. It keeps its old
  // value until the callback runs, so a test that plays several stages resets it between them.
  void Play(EmotionDuration duration, EmotionEndFrame endFrame, float startOffset) {
    element.Init({.Duration = duration,
                  .FrameRate = 4,
                  .Sprite = {{"strip", 1}},
                  .EndFrame = endFrame,
                  .DelayBetweenFrames = 0.1f,
                  .StartOffset = startOffset,
                  .EndOffset = 0.2f},
                 {this, [this, start = Time().now] { completedAfter = Time().now - start; }});
  }

  /// The frames that come into view over that time, as digits.
  std::string Watch(float seconds) {
    std::string frames;
    // The frame is read before each step, so the one already in view comes first, and a frame that
    // stays is written once.
    for (const double end = Time().now + seconds; Time().now < end; driver.Step()) {
      // A frame is a quarter of the strip wide, so an offset of 0.25 is frame 1; rounding absorbs
      // float error.
      const char frame = static_cast<char>('0' + std::lround(image.material->textureOffset.x * 4));
      if (!frames.ends_with(frame)) frames += frame;
    }
    return frames;
  }

  Image& image = Canvas().AddChild("Eyes").Add<Image>();
  AnimationElement& element = image.GetNode().Add<AnimationElement>();
  double completedAfter = 0;
};

TEST_F(EmotionTest, AStageRunsItsFramesAndCompletesOnlyWhenPlayedOnce) {
  using enum EmotionDuration;
  // Reaching the last frame takes 0.5 + 3 * 0.1 + 0.2 = 1.0, and the way back to the first adds
  // three steps, giving 1.3. A completedAfter of 0 means that the callback never ran.
  const struct {
    EmotionDuration duration;
    EmotionEndFrame endFrame;
    float startOffset;
    const char* frames;
    double completedAfter;
  } cases[] = {
      {Onse, EmotionEndFrame::LastFrame, 0.5f, "0123", 1.0},
      {Onse, EmotionEndFrame::FirstFrame, 0.5f, "0123210", 1.3},
      {StayFirstFrame, EmotionEndFrame::FirstFrame, 0.5f, "0", 0},
      {StayLastFrame, EmotionEndFrame::LastFrame, 0.5f, "03", 0},
      {Loop, EmotionEndFrame::LastFrame, 1, "0123210123210", 0},
  };
  for (const auto& expected : cases) {
    completedAfter = 0;
    Play(expected.duration, expected.endFrame, expected.startOffset);
    EXPECT_EQ(Watch(2.9f), expected.frames);
    EXPECT_NEAR(completedAfter, expected.completedAfter, 0.06) << expected.frames;
  }
}

TEST_F(EmotionTest, StoppingLetsTheFramesRunOutButHidingDoesNot) {
  Play(EmotionDuration::Loop, EmotionEndFrame::FirstFrame, 1);
  // Frame 0 holds until 1, so at 1.25 frame 2 is in view on the way up; the stopped loop still
  // climbs to 3 and returns to 0.
  driver.Wait(1.25f);
  element.StartRoutine(element.Stop());
  EXPECT_EQ(element.State, EmotionState::Stopping);
  EXPECT_EQ(Watch(3), "23210");
  EXPECT_EQ(element.State, EmotionState::Stopped);

  Play(EmotionDuration::Onse, EmotionEndFrame::LastFrame, 0.5f);
  driver.Wait(0.65f);
  element.SetActive(false);
  EXPECT_EQ(Watch(1), "1");
  // Nothing has reset this since the loop above, so 0 also shows that stopping the loop did not
  // report completion.
  EXPECT_EQ(completedAfter, 0);
}

TEST(ChooseStrip, GoesByWeightAndFallsBackToTheFirst) {
  // The weights add up to 0.8, so a roll of 0.9 belongs to no strip and gets the first. A roll
  // equal to a strip's bound, 0.2, still belongs to that strip.
  const std::vector<EmotionSprite> strips{{"rare", 0.2f}, {"common", 0.6f}};
  EXPECT_EQ(ChooseStrip(strips, 0.2f).SpriteId, "rare");
  EXPECT_EQ(ChooseStrip(strips, 0.21f).SpriteId, "common");
  EXPECT_EQ(ChooseStrip(strips, 0.9f).SpriteId, "rare");
}

TEST_F(EmotionTest, TheControllerWalksTheStepsOfTheFirstEmotionThatFits) {
  auto database = std::make_shared<EmotionsDatabase>();
  database->Emotions = {
      {.Title = "gacha", .GirlId = 3, .Outfits = EmotionOutfits::Gacha_1},
      {.Title = "another girl", .GirlId = 4, .Outfits = EmotionOutfits::Standart},
      {.Title = "plain",
       .GirlId = 3,
       .Outfits = EmotionOutfits::Standart,
       .Stages = {{.Title = "eyes"}, {.Title = "brows", .Order = 1}, {.Title = "mouth"}}},
  };
  EmotionsController& controller = Canvas().AddChild("Face").Add<EmotionsController>();
  controller.Init(database);
  std::vector<std::string> heard;
  controller.OnEmotionStarted.Add(this, [&](const Emotion& emotion) { heard.push_back(emotion.Title); });
  controller.OnEmotionStageStarted.Add(this,
                                       [&](const EmotionStage& stage) { heard.push_back(stage.Title); });
  controller.OnEmotionEnded.Add(this, [&] { heard.push_back("end"); });

  controller.PlayEmotion(EmotionType::Neutral, 3);  // No girl is selected.
  controller.PlayEmotion(EmotionType::Neutral, OutfitType::Party, 3);
  controller.NextStage();
  EXPECT_TRUE(heard.empty());

  // Gatcha1 lands on the Standart entry, not on the Gacha_1 one listed before it. Eyes and mouth
  // share the default order and start together; brows, of order 1, waits for NextStage.
  controller.PlayEmotion(EmotionType::Neutral, OutfitType::Gatcha1, 3);
  EXPECT_THAT(heard, ElementsAre("plain", "eyes", "mouth"));
  controller.NextStage();
  controller.NextStage();
  EXPECT_THAT(heard, ElementsAre("plain", "eyes", "mouth", "brows", "end"));
}

TEST_F(EmotionTest, EveryStripOfTheBuiltInDatabaseIsDrawn) {
  // An empty database would let the loops below pass without checking a single strip.
  ASSERT_FALSE(EmotionsDatabase::Data()->Emotions.empty());
  for (const Emotion& emotion : EmotionsDatabase::Data()->Emotions) {
    const auto bundle =
        Package::FromFile(engine->options.assetFolder / "bundles" / Format("girl_{0}_base", emotion.GirlId));
    Resources::Mount(bundle);
    for (const EmotionStage& stage : emotion.Stages) {
      for (const EmotionSprite& strip : stage.Sprite) {
        EXPECT_TRUE(Resources::Find<Sprite>(strip.SpriteId)) << strip.SpriteId;
      }
    }
  }
}

}  // namespace
}  // namespace velmora
