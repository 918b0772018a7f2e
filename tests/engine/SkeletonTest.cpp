/*
 * Parses a small rig from XML and checks how it is posed, skinned and animated. The animation
 * state is advanced with Update and then written onto the skeleton with Apply; bones and
 * attachments are read from the skeleton, and the state's events are gathered in a log.
 */
#include <gmock/gmock.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace velmora {
namespace {

using testing::ElementsAre;

// The rig's points count y downwards from the origin, while the posed skeleton counts it upwards:
// the arm at "50 40" under the origin "50 100" has its pivot at (0, 60). {who} is replaced by the
// defined value, as in "ann_mask".
constexpr std::string_view PUPPET = R"(<rig origin="50 100">
  <define name="who" value="ann"/>
  <bone name="body" at="50 100"/>
  <bone name="arm" parent="body" at="50 40"/>
  <slot name="eyes" bone="body" attachment="open"/>
  <skin name="default">
    <attachment slot="eyes" name="open" sprite="{who}_open"/>
    <attachment slot="eyes" name="shut" sprite="{who}_shut"/>
  </skin>
  <skin name="Party"><attachment slot="eyes" name="mask" sprite="{who}_mask"/></skin>
  <animation name="wave" duration="1">
    <rotate bone="arm" keys="0:0 1:90"/>
    <translate bone="body" keys="0:0,0 1:0,-10"/>
    <attachment slot="eyes" keys="0.5:shut"/>
    <event name="half" time="0.5"/>
  </animation>
  <animation name="rest" duration="2"/>
</rig>)";

// Being an Object lets the fixture itself own the event handlers.
class SkeletonTest : public testing::Test, public Object {
 protected:
  void Watch() {
    const auto note = [this](const char* what) {
      // Keeps the bare pointer, which is fine for the string literals passed below but not for a
      // temporary string.
      return [this, what](TrackEntry& entry) { log.push_back(what + entry.animation->name); };
    };
    state.OnStart.Add(this, note("start "));
    state.OnInterrupt.Add(this, note("interrupt "));
    state.OnComplete.Add(this, note("complete "));
    state.OnEnd.Add(this, note("end "));
    state.OnEvent.Add(this, [this](TrackEntry&, const std::string& name) { log.push_back(name); });
  }

  // Comes first because the skeleton and the state are both built from it.
  RigPtr rig = Rig::Parse("puppet", PUPPET);
  Skeleton skeleton{rig};
  AnimationState state{rig};
  std::vector<std::string> log;
};

TEST_F(SkeletonTest, BonesTurnAboutTheirPivotsAndAClearedTrackLeavesNoTrace) {
  state.SetAnimation(0, "wave", false);
  // Goes past the one-second animation, which does not loop and so holds its last pose.
  state.Update(5);
  state.Apply(skeleton);
  // Ten units to the right of the shoulder, turned clockwise, and lifted with the body.
  const Vec2 hand = skeleton.BoneTransforms()[1].Point({10, 60});
  EXPECT_LT((hand - Vec2{0, 60}).Length(), 1e-3);
  EXPECT_EQ(skeleton.ShownAttachment("eyes"), "shut");

  state.ClearTracks();
  // Clearing the tracks alone does not change the skeleton; applying the empty state puts the slot
  // back to its first attachment.
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.ShownAttachment("eyes"), "open");
}

TEST_F(SkeletonTest, SkinsFallBackToTheDefault) {
  EXPECT_FALSE(skeleton.SetAttachment("eyes", "mask"));
  skeleton.SetSkin("Party");
  EXPECT_EQ(skeleton.ShownAttachment("eyes"), "open");
  EXPECT_TRUE(skeleton.SetAttachment("eyes", "mask"));
  EXPECT_EQ(rig->FindSkin("Party")->at(0).at("mask").spriteId, "ann_mask");
  skeleton.SetSkin("Unknown");
  // The slot was last set to "mask", which the default skin lacks, so nothing is shown.
  EXPECT_EQ(skeleton.ShownAttachment("eyes"), "");
}

TEST_F(SkeletonTest, EventsComeInOrderAndAHandlerMayChangeTheAnimation) {
  Watch();
  state.SetAnimation(0, "wave", true)->OnComplete.Add(this, [this](TrackEntry& entry) {
    // Replaces the animation from inside its own completion. The second loop ends in the seventh
    // update, at 2.1 seconds, and the remaining 13 updates are enough for "rest" to complete once.
    if (entry.completedLoops == 2) state.SetAnimation(0, "rest", false);
  });
  for (int step = 0; step < 20; ++step) state.Update(0.3f);
  EXPECT_THAT(log, ElementsAre("start wave", "half", "complete wave", "half", "complete wave",
                               "interrupt wave", "end wave", "start rest", "complete rest"));
}

TEST_F(SkeletonTest, MistakesInTheXmlAreReported) {
  for (const char* xml :
       {"<rig", "<rig><slot name='a' bone='none'/></rig>", "<rig><bone name='a' at='1 x'/></rig>",
        "<rig><bone name='a'/><animation duration='1'><scale bone='a'/></animation></rig>"}) {
    EXPECT_THROW(Rig::Parse("bad", xml), std::runtime_error) << xml;
  }
}

}  // namespace
}  // namespace velmora
