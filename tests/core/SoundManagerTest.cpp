/*
 * Plays short generated clips through the sound manager and checks when they start, how loud they
 * are and when their players become free. There is a pool of 20 sources for effects and one source
 * each for music, ambience and replicas. Every sound has a window made of its offset and its
 * duration or clip length; the source is busy until that window ends, except for loops, which go
 * on. A sound begins a frame after the call, so the tests run time forward before they look at
 * `heard`. A replica lowers the effects for as long as it is active, and its end is reported
 * through OnReplicaComplete.
 */
#include "core/sound/SoundManager.h"

#include <gmock/gmock.h>

#include "core/data/StaticData.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundSource.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/Speakers.h"
#include "packages/PackageBench.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SoundManagerTest : public testing::Test, public PackageBench {
 protected:
  SoundManagerTest() {
    // Both clips last one second, and the entries differ in what they make of it: "twice" has a
    // window longer than the clip, "cut" a shorter one, and "late" waits two seconds first. The
    // clip of "lost" does not exist.
    builtIn.Sound("beep", 1)
        .Sound("voice", 1)
        .Text("ResourceDatabase", R"({"SoundsGroups": [{"SoundResources": [
      {"Id": "click", "Path": "beep", "Type": 3, "Volume": 0.8},
      {"Id": "twice", "Path": "beep", "Type": 3, "Duration": 2},
      {"Id": "cut", "Path": "beep", "Type": 3, "Duration": 0.5},
      {"Id": "late", "Path": "beep", "Type": 3, "Offset": 2},
      {"Id": "tune", "Path": "beep", "Type": 3, "SoundType": 1, "PlayMode": 1},
      {"Id": "line", "Path": "voice", "Type": 3, "SoundType": 3},
      {"Id": "lost", "Path": "missing", "Type": 3, "SoundType": 3}]}]})");
    Start();
    ResourceManager::Instance().Init();
    Sounds().Init();
    // Drops whatever was logged during the start, so that a test sees its own messages alone.
    TakeProblems();
    // Collects names of clips, not ids of sounds: "click", "cut" and "tune" all show up as "beep".
    Service<Speakers>().OnPlay.Add(this, [this](const AudioClip& clip) { heard.push_back(clip.name); });
  }

  static SoundManager& Sounds() { return SoundManager::Instance(); }
  // For nodes that exist. Where one may be gone, the tests call Find() themselves and compare with
  // null.
  static SoundSource& Source(const char* name) { return *Sounds().GetNode().Find(name)->Get<SoundSource>(); }
  static AudioPlayer& Player(const char* name) { return *Source(name).GetNode().Get<AudioPlayer>(); }
  void CountReplicaEnds() {
    Sounds().OnReplicaComplete.Add(this, [this] { ++replicaEnds; });
  }

  const std::shared_ptr<GirlStaticData> girl = std::make_shared<GirlStaticData>();
  std::vector<std::string> heard;
  int replicaEnds = 0;
};

TEST_F(SoundManagerTest, ASoundFillsItsWindowAndThenFreesItsPlayer) {
  // Each row has the id, the number of times the clip starts and the seconds until the source is
  // free. "twice" starts its one-second clip again to fill two seconds, and "late" needs 2 + 1 =
  // 3.
  for (const auto& [id, starts, seconds] :
       {std::tuple{"click", 1, 1.}, {"twice", 2, 2.}, {"cut", 1, 0.5}, {"late", 1, 3.}}) {
    heard.clear();
    const double start = Time().now;
    PlaySound(id);
    ASSERT_TRUE(RunUntil([] { return Source("SoundSource0").IsFree; })) << id;
    EXPECT_NEAR(Time().now - start, seconds, 0.02) << id;
    EXPECT_EQ(heard.size(), starts) << id;
  }
  Sounds().PlayMusic("tune");
  RunFor(5);
  EXPECT_TRUE(Player("MusicSoundSource").IsPlaying());
}

TEST_F(SoundManagerTest, AFullPoolGivesUpItsOldestSound) {
  PlaySound("cut");
  // Ids count from 0: "cut" has 0 and these have 1 to 19, which fills all 20 sources.
  for (int i = 1; i < 20; ++i) PlaySound("twice");
  RunFor(0.6f);
  // "cut" is over after half a second, so the first click, id 20, takes its source. The second
  // finds none free and takes over the source of the oldest sound still playing, id 1.
  PlaySound("click");
  PlaySound("click");
  EXPECT_EQ(Source("SoundSource0").Id, 20);
  EXPECT_EQ(Source("SoundSource1").Id, 21);
}

TEST_F(SoundManagerTest, AReplicaDucksEffectsUntilItEndsEvenWhenItsClipRunsOutEarly) {
  // Slower time makes the clip run out before its window does. The replica must then neither start
  // its clip again nor miss its end, hence the single "voice" in `heard`.
  Time().scale = 0.9f;
  CountReplicaEnds();
  PlaySound("click");
  EXPECT_TRUE(Sounds().PlayReplica("line", girl));
  RunFor(0.1f);
  PlaySound("click");
  // The effect that was already playing is lowered along with the one started during the replica.
  EXPECT_EQ(Source("SoundSource0").SourceVolume(), 0.25f);
  EXPECT_EQ(Source("SoundSource1").SourceVolume(), 0.25f);

  RunFor(1.5f);
  EXPECT_EQ(replicaEnds, 1);
  EXPECT_THAT(heard, ElementsAre("beep", "voice", "beep"));
  PlaySound("click");
  EXPECT_EQ(Source("SoundSource0").SourceVolume(), 0.8f);
}

TEST_F(SoundManagerTest, OnlyWhatMayInterruptAReplicaDoes) {
  Sounds().PlayReplica("line");
  RunFor(0.1f);
  CountReplicaEnds();
  // With `false` as the last argument a replica does not push out the one that is playing, and is
  // refused.
  EXPECT_FALSE(Sounds().PlayReplica("line", girl, false));
  Sounds().PlaySound("click", false);
  RunFor(0.1f);
  EXPECT_EQ(replicaEnds, 0);

  // The third argument is what lets an effect end the replica; the same call without it left the
  // replica running.
  Sounds().PlaySound("click", false, true);
  EXPECT_EQ(replicaEnds, 1);
  Sounds().PlayReplica("line");
  RunFor(2);
  // The second replica has run out by now, but the count stays at 1: a handler is called for one
  // end and must be added again to hear of the next.
  EXPECT_EQ(replicaEnds, 1);
  EXPECT_THAT(heard, ElementsAre("voice", "beep", "voice"));
}

TEST_F(SoundManagerTest, AStopCallsOffASoundThatHasNotStartedYet) {
  CountReplicaEnds();
  EXPECT_TRUE(Sounds().PlayReplica("line", girl));
  // Still in the same frame, so the voice has not begun. The end is reported all the same, since
  // callers may be waiting for it.
  Sounds().StopReplica();
  PlaySound("late");
  Source("SoundSource0").Stop();
  EXPECT_EQ(replicaEnds, 1);
  PlaySound("click");
  RunFor(0.1f);
  // Neither begins a frame later, and the effect that came next is not held down.
  EXPECT_EQ(Source("SoundSource0").SourceVolume(), 0.8f);
  // Long enough for the two-second offset of "late" to pass, which proves that it was really
  // called off.
  RunFor(3);
  EXPECT_THAT(heard, ElementsAre("beep"));
  EXPECT_EQ(replicaEnds, 1);
  EXPECT_TRUE(Source("ReplicaSoundSource").IsFree);
}

TEST_F(SoundManagerTest, AnEndHandlerCanStartTheNextReplica) {
  // The handler is gone once it has been called, so it starts one further replica and not an
  // endless chain. Three seconds would have room for a third voice.
  Sounds().OnReplicaComplete.Add([] { Sounds().PlayReplica("line"); });
  Sounds().PlayReplica("line");
  RunFor(3);
  EXPECT_THAT(heard, ElementsAre("voice", "voice"));
}

TEST_F(SoundManagerTest, WhatCannotBePlayedSaysSo) {
  // A null girl and an unknown id are refused without a log line. The message checked below comes
  // from the effect call, which cannot use the replica's source.
  EXPECT_FALSE(Sounds().PlayReplica("line", nullptr));
  EXPECT_FALSE(Sounds().PlayReplica("unvoiced", girl));
  PlaySound("line");
  EXPECT_THAT(TakeProblems(),
              ElementsAre("Can't find free sound source type Replica for sound with id line"));
  EXPECT_FALSE(Sounds().PlayReplica("lost", girl));
  RunFor(0.1f);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SoundManagerTest, SoundsAndReplicasAreMutedApart) {
  for (const bool isSoundOn : {false, true}) {
    // Despite the name, the argument says whether sound is on: `false` mutes. The two switches
    // always get opposite values here, so one that also moved the other would be noticed.
    Sounds().MuteSounds(isSoundOn);
    Sounds().MuteReplicas(!isSoundOn);
    for (const char* name : {"SoundSource19", "MusicSoundSource", "AmbientSoundSource"}) {
      EXPECT_EQ(Player(name).IsMuted(), !isSoundOn) << name;
    }
    EXPECT_EQ(Player("ReplicaSoundSource").IsMuted(), isSoundOn);
    EXPECT_EQ(StaticData::Data().SettingsData.IsSoundOn, isSoundOn);
  }
}

TEST_F(SoundManagerTest, APausedSoundGoesOnFromWhereItStopped) {
  PlaySound("click");
  // Half of the one-second window is left, so the source is still in use when the pause comes.
  RunFor(0.5f);
  Source("SoundSource0").Pause();
  EXPECT_FALSE(Player("SoundSource0").IsPlaying());
  RunFor(0.2f);
  // Inside its window it is taken up again, without starting over or being taken for a finished clip.
  EXPECT_TRUE(Player("SoundSource0").IsPlaying());
  ASSERT_TRUE(RunUntil([] { return Source("SoundSource0").IsFree; }));
  EXPECT_THAT(heard, ElementsAre("beep"));

  Sounds().PlayMusic("tune");
  RunFor(1.5f);
  Source("MusicSoundSource").Pause();
  RunFor(1);
  // Past the window of its first round a loop stays paused, and keeps its player.
  EXPECT_FALSE(Player("MusicSoundSource").IsPlaying());
  EXPECT_FALSE(Source("MusicSoundSource").IsFree);
  EXPECT_THAT(heard, ElementsAre("beep", "beep"));
}

TEST_F(SoundManagerTest, ClearingLeavesOnlyTheReplicas) {
  Sounds().PlayMusic("tune");
  RunFor(0.1f);
  Sounds().Clear();
  // A second Init() does not bring the cleared sources back.
  Sounds().Init();
  RunFor(0.1f);
  for (const char* name : {"SoundSource0", "SoundSource19", "MusicSoundSource", "AmbientSoundSource"}) {
    EXPECT_EQ(Sounds().GetNode().Find(name), nullptr) << name;
  }
  EXPECT_EQ(Sounds().GetFreeSoundSource(), nullptr);

  heard.clear();
  PlaySound("click");
  Sounds().PlayMusic("tune");
  // Muting must cope with the missing sources, and adds no line to the log.
  Sounds().MuteSounds(false);
  EXPECT_THAT(TakeProblems(), ElementsAre("Can't find free sound source type SFX for sound with id click",
                                          "Can't find free sound source type Music for sound with id tune"));
  EXPECT_TRUE(Sounds().PlayReplica("line", girl));
  RunFor(0.1f);
  EXPECT_THAT(heard, ElementsAre("voice"));
}

}  // namespace
}  // namespace velmora
