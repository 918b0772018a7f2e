#include "engine/draw/FrameBuilder.h"
#include "engine/draw/KeptPicture.h"
#include "engine/draw/PixelWorkers.h"
#include "support/PlayTest.h"

namespace velmora {
namespace {

/// The size of the window on a display of 1080 rows.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int FRAMES = 40;

class KeptPictureTest : public PlayTest {
 protected:
  /// Draws the screen frame after frame, whole and into a picture kept from frame to frame, which have to
  /// agree pixel for pixel. Most frames of a screen that moves a little have to be drawn in part.
  void ExpectKeptAsWhole() {
    Rasterizer whole;
    int partial = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
      driver.Step();
      const DrawList& list = builder.Build(WIDTH, HEIGHT);
      kept.Prepare(list, SurfaceCache<Bitmap>::UNLIMITED);
      kept.Draw(list);
      partial += kept.IsWhole() ? 0 : 1;
      ASSERT_TRUE(kept.Picture().pixels == whole.Draw(list).pixels) << "frame " << frame;
    }
    EXPECT_GT(partial, FRAMES / 2);
  }

  FrameBuilder builder;
  KeptPicture kept;
};

TEST_F(KeptPictureTest, TheOpeningTalkComesOutAsDrawnWhole) {
  Start();
  driver.WaitFor("DialogScreen");
  driver.Wait(1);
  ExpectKeptAsWhole();
  // The first line, typed out in new glyphs.
  driver.Back();
  ExpectKeptAsWhole();
}

TEST_F(KeptPictureTest, TheTownComesOutAsDrawnWholeAndIsDrawnWholeAtAnotherSize) {
  Start({.sampleSave = "midgame"});
  driver.Wait(1);
  ExpectKeptAsWhole();
  {
    // A whole frame is drawn in bands at once, and small tiles each by itself: both come out the same. The
    // workers are several, so that there are bands on a machine of one core too.
    Provide(std::make_shared<PixelWorkers>(4));
    Rasterizer rasterizer;
    const DrawList& list = builder.Build(WIDTH, HEIGHT);
    const Bitmap whole = rasterizer.Draw(list);
    std::vector<Rect> tiles;
    constexpr float TILE = 100;
    for (float y = 0; y < HEIGHT; y += TILE) {
      for (float x = 0; x < WIDTH; x += TILE) tiles.push_back({{x, y}, {x + TILE, y + TILE}});
    }
    Bitmap tiled{WIDTH, HEIGHT, std::vector<std::uint8_t>(whole.pixels.size())};
    rasterizer.Redraw(list, tiles, tiled);
    EXPECT_TRUE(tiled.pixels == whole.pixels);
  }
  const DrawList& wider = builder.Build(WIDTH + 60, HEIGHT);
  kept.Prepare(wider, SurfaceCache<Bitmap>::UNLIMITED);
  kept.Draw(wider);
  EXPECT_TRUE(kept.IsWhole());
}

TEST_F(KeptPictureTest, HerSwayInTheVisitPopupAndInHerRoomIsDrawnOverAPictureOfWhatLiesBeneath) {
  Start({.sampleSave = "midgame"});
  driver.Tap("Square/Place");
  driver.WaitFor("VisitGirlPopup");
  driver.Wait(1);
  ExpectKeptAsWhole();
  EXPECT_GT(kept.RunsBeneath(), 0) << "The town, its shade and the popup lie beneath her";
  driver.Tap("VisitButton (Tutorial)");
  driver.WaitFor("TalkButton/Active");
  driver.Wait(1);
  ExpectKeptAsWhole();
  EXPECT_GT(kept.RunsBeneath(), 0) << "Her room lies beneath her";
}

TEST_F(KeptPictureTest, TheLuckyBoxOverTheTownComesOutAsDrawnWhole) {
  Start({.sampleSave = "midgame"});
  driver.Tap("Mall/Place");
  driver.WaitFor("GatchaPopup");
  driver.Wait(1);
  // Its glow pulses beneath the gift box while the town goes on beside its paper.
  ExpectKeptAsWhole();
  EXPECT_GT(kept.RunsBeneath(), 0);
}

TEST_F(KeptPictureTest, APopupThatOpensOverTheMovingTownLateAndClosesComesOutAsDrawnWholeAtEverySize) {
  Start({.sampleSave = "midgame"});
  driver.Wait(1);
  Rasterizer whole;
  int width = WIDTH;
  int late = 0;
  // Each frame is drawn into the kept picture, whose layers follow the town and whatever comes over it. A
  // frame whose pictures are not decoded yet is drawn without them, or with another copy of a page of glyphs
  // standing in; once they come it has to be whole again.
  const auto expectKept = [&](int frames, bool isLate = false) {
    for (int frame = 0; frame < frames; ++frame) {
      driver.Step();
      const DrawList& list = builder.Build(width, HEIGHT);
      const bool isWaiting = isLate && frame < frames / 2;
      if (!kept.Prepare(
              list, isWaiting ? SurfaceCache<Bitmap>::Clock::duration{} : SurfaceCache<Bitmap>::UNLIMITED) ||
          kept.IsStandingIn()) {
        ASSERT_TRUE(isWaiting);
        ++late;
        kept.Draw(list);
        continue;
      }
      kept.Draw(list);
      ASSERT_TRUE(kept.Picture().pixels == whole.Draw(list).pixels) << "frame " << frame;
    }
  };
  expectKept(FRAMES);
  driver.Tap("Square/Place");
  expectKept(FRAMES, true);
  EXPECT_GT(late, 0) << "Her figure and the popup's pictures come late";
  EXPECT_FALSE(kept.Layers().empty());
  driver.Back();
  expectKept(FRAMES);
  driver.Tap("Mall/Place");
  expectKept(FRAMES);
  width = WIDTH - 80;
  expectKept(FRAMES);
  driver.Back();
  expectKept(FRAMES);
}

TEST_F(KeptPictureTest, AMatchComesOutAsDrawnWhole) {
  Start({.sampleSave = "midgame"});
  driver.Tap("Square/Place");
  driver.Tap("VisitButton (Tutorial)");
  driver.WaitFor("DialogScreen");
  driver.Tap("DateButton/Active");
  driver.Tap("StartButton");
  driver.WaitFor("MatchScreen");
  driver.Wait(1);
  ExpectKeptAsWhole();
}

}  // namespace
}  // namespace velmora
