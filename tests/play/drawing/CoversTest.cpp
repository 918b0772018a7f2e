#include <algorithm>

#include "engine/draw/FrameBuilder.h"
#include "engine/draw/Opaque.h"
#include "engine/draw/Rasterizer.h"
#include "engine/scene/Screen.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "support/Showcase.h"

namespace velmora {
namespace {

/// A window's shape: the screen's height in canvas units, and the window's size in pixels.
struct Shape {
  const char* name;
  float screenHeight;
  int width;
  int height;
};

/// The usual shape, the tallest, and one between at a scale that is no round number.
const Shape SHAPES[] = {
    {"Usual", 1920, 540, 960}, {"Tallest", Screen::MAX_HEIGHT, 480, 1120}, {"Between", 2160, 375, 750}};

/// Graphics cut round a cover are split into other triangles, whose corners fall elsewhere on the grid of
/// the pixels, so that their filtering may round a few levels apart, and more where a texture's edge is
/// sharp, on a pixel here and there along the cut. What shows through a shadow or a round corner differs in
/// many pixels together, or by more.
constexpr int ROUNDING = 4;
constexpr int MAX_ROUNDED_CHANNELS = 2000;
constexpr int MAX_EDGE_ROUNDING = 24;
/// The popping in of a popup lasts a fifth of a second, and every other frame of it is looked at.
constexpr int OPENING_FRAMES = 14;

/// Every screen and popup, at every moment, looks the same when what its opaque pictures hide is left out of
/// the frame as when it is drawn beneath them: a picture said to be opaque that lets something show through,
/// or one that is faded, turned or shrunk while it still hides, loses what lies beneath it.
class CoversTest : public PlayTest, public testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override { Screen::SetHeight(GetParam().screenHeight); }

  /// Whether the opaque pictures hide something.
  bool ExpectNothingLost(const std::string& what) {
    const Shape& shape = GetParam();
    const DrawList& covered = builder.Build(shape.width, shape.height);
    const DrawList& plain = BuildUncovered();
    if (covered == plain) return false;

    const Bitmap withCovers = rasterizer.Draw(covered);
    const Bitmap without = rasterizer.Draw(plain);
    int lost = 0;
    int worst = 0;
    Rect where{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (std::size_t channel = 0; channel < withCovers.pixels.size(); ++channel) {
      const int difference = std::abs(int{withCovers.pixels[channel]} - int{without.pixels[channel]});
      worst = std::max(worst, difference);
      if (difference <= ROUNDING) continue;
      ++lost;
      const auto pixel = static_cast<int>(channel / 4);
      const Vec2 at{static_cast<float>(pixel % shape.width), static_cast<float>(pixel / shape.width)};
      where = where.Union({at, at + Vec2{1, 1}});
    }
    if (lost <= MAX_ROUNDED_CHANNELS && worst <= MAX_EDGE_ROUNDING) return true;
    const std::string name = Format("covers/{0}/{1}", shape.name, what);
    SavePng(withCovers, ScreenshotFolder() / (name + "_covered.png"));
    SavePng(without, ScreenshotFolder() / (name + "_whole.png"));
    ADD_FAILURE() << what << ": " << lost << " channels lost, by up to " << worst << " levels, within "
                  << where.min.x << "," << where.min.y << " to " << where.max.x << "," << where.max.y;
    return true;
  }

  /// Where no picture is ready yet, as in a frame shown before they are decoded, the opaque pictures hide
  /// nothing: what lies beneath them shows until they come.
  void ExpectNothingHiddenWhileLate(const std::string& what) {
    FrameBuilder late;
    late.isReady = [](const Surface&) { return false; };
    const Shape& shape = GetParam();
    EXPECT_TRUE(late.Build(shape.width, shape.height) == BuildUncovered()) << what;
  }

  /// The screen as it is, drawn with the opaque pictures hiding nothing.
  const DrawList& BuildUncovered() {
    std::vector<Ref<Opaque>> disabled;
    for (const Ref<Opaque>& opaque : Scene::Current().Root().GetAllBelow<Opaque>()) {
      if (!opaque->IsLive()) continue;
      opaque->SetEnabled(false);
      disabled.push_back(opaque);
    }
    const DrawList& plain = uncovered.Build(GetParam().width, GetParam().height);
    for (const Ref<Opaque>& opaque : disabled) opaque->SetEnabled(true);
    return plain;
  }

  FrameBuilder builder;
  FrameBuilder uncovered;
  Rasterizer rasterizer;
};

TEST_P(CoversTest, NothingThatAnOpaquePictureHidesCouldBeSeen) {
  Start({.sampleSave = "events",
         .editPlayer = [](localserver::Player& player) { player.progress.league.joined = true; }});
  for (const Exhibit& exhibit : Showcase()) {
    exhibit.open();
    for (int frame = 0; frame < OPENING_FRAMES; frame += 2) {
      driver.Step(2);
      ExpectNothingLost(Format("{0}_opening{1}", exhibit.name, frame));
    }
    driver.Wait(1.5f);
    ExpectNothingLost(exhibit.name);
    ExpectNothingHiddenWhileLate(exhibit.name);
    CloseExhibit();
    for (int frame = 0; frame < 3; ++frame) {
      driver.Step();
      ExpectNothingLost(Format("{0}_closing{1}", exhibit.name, frame));
    }
    WaitForServer();
  }
}

TEST_P(CoversTest, NothingIsLostBeneathTheGuidesBubbleOrHers) {
  // The guide's first talk pops in over her room, and her own talk follows with the first line typed out.
  Start();
  driver.WaitFor("DialogScreen");
  for (int frame = 0; frame < OPENING_FRAMES; frame += 2) {
    driver.Step(2);
    ExpectNothingLost(Format("OpeningTalk_opening{0}", frame));
  }
  driver.Wait(1);
  EXPECT_TRUE(ExpectNothingLost("OpeningTalk")) << "The guide's bubble hides her figure's feet";
  ExpectNothingHiddenWhileLate("OpeningTalk");
  driver.Screenshot(Format("covers/{0}/OpeningTalk", GetParam().name));
  driver.Back();
  for (int frame = 0; frame < OPENING_FRAMES; frame += 2) {
    driver.Step(2);
    ExpectNothingLost(Format("HerTalk_opening{0}", frame));
  }
  driver.Wait(1);
  EXPECT_TRUE(ExpectNothingLost("HerTalk"));
  driver.Screenshot(Format("covers/{0}/HerTalk", GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(, CoversTest, testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
