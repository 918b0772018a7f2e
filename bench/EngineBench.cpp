/*
 * Fills a scene with a grid, looping tweens and animated rigs, then times engine steps together
 * with the building of the draw list. The scene is built once, before timing starts, and the
 * tweens and animations loop, so the load lasts through the whole run.
 */
#include "Bench.h"
#include "engine/Engine.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace velmora::bench {
namespace {

constexpr int NODES = 1000;
constexpr int RIGS = 70;
constexpr int TWEENS = 200;
constexpr int FRAMES = 2000;

// Each track ends on the value it starts with, so the looped dance has no jump where it restarts.
constexpr std::string_view PUPPET = R"(<rig origin="64 64">
  <bone name="body" at="64 64"/>
  <bone name="left" parent="body" at="20 40"/>
  <bone name="right" parent="body" at="108 40"/>
  <slot name="body" bone="body" attachment="it"/>
  <slot name="left" bone="left" attachment="it"/>
  <slot name="right" bone="right" attachment="it"/>
  <skin name="default">
    <attachment slot="body" name="it" sprite="icon_heart"/>
    <attachment slot="left" name="it" sprite="icon_star" at="-40 0"/>
    <attachment slot="right" name="it" sprite="icon_star" at="40 0"/>
  </skin>
  <animation name="dance" duration="1">
    <scale bone="body" keys="0:1,1 0.5:1.1,0.9 1:1,1"/>
    <rotate bone="left" keys="0:0 0.5:30 1:0"/>
    <rotate bone="right" keys="0:0 0.5:-30 1:0"/>
    <alpha slot="left" keys="0:1 0.5:0.5 1:1"/>
  </animation>
</rig>)";

/// A grid of panels, icons and labels that is laid out anew in every frame, under rigs and tweens.
void FillScene() {
  Node& grid = Scene::Current().Canvas().AddChild("Grid");
  grid.FillParent();
  grid.Add<Grid>().cellSize = {43, 48};
  for (int i = 0; i < NODES; ++i) {
    Node& cell = grid.AddChild("Cell");
    // Of every ten cells one is a label, one a card and eight are icons: 100, 100 and 800 in all.
    if (i % 10 == 0) {
      cell.Add<Text>().SetText(std::to_string(i));
    } else {
      cell.Add<Image>().SetSprite(i % 10 == 1 ? "card" : "icon_cash");
    }
    if (i < TWEENS) tween::Scale(cell, 0.5f, 0.7f).SetLoops(Tween::FOREVER, LoopType::Yoyo);
  }
  // Cell 0 holds a label because 0 % 10 is 0. The endless tween keeps a reference to it, so that
  // cell must outlive the tween.
  Text& counter = *grid.Child(0).Get<Text>();
  tween::Float(counter, 0, 999, 5, [&counter](float value) {
    counter.SetText(std::to_string(std::lround(value)));
  }).SetLoops(Tween::FOREVER);

  const RigPtr puppet = Rig::Parse("puppet", PUPPET);
  for (int i = 0; i < RIGS; ++i) {
    Node& node = Scene::Current().Canvas().AddChild("Puppet");
    // Seven to a row, 140 apart across and 160 down: rig 0 sits at (-420, -720), and rig 69, in
    // column 6 of row 9, at (420, 720).
    node.SetAnchoredPosition({static_cast<float>(i % 7 * 140 - 420), static_cast<float>(i / 7 * 160 - 720)});
    node.Add<SkeletonView>(puppet).State().SetAnimation(0, "dance", true);
  }
}

void MeasureFrames() {
  Engine engine;
  FillScene();
  // One builder serves all frames, so whatever it keeps between builds carries over.
  FrameBuilder builder;
  std::vector<double> samples;
  for (int frame = 0; frame < FRAMES; ++frame) {
    samples.push_back(Milliseconds([&] {
      engine.Step();
      builder.Build(1080, 1920);
    }));
  }
  // With 2000 samples, about 20 may be slower than this figure. The first frame counts too, as
  // there is no warm-up.
  Report("engine_frame_p99_ms", Percentile(samples, 0.99));
}

const Benchmark ENGINE("engine", MeasureFrames);

}  // namespace
}  // namespace velmora::bench
