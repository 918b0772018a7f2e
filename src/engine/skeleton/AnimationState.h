#pragma once

#include <array>
#include <deque>

#include "engine/base/Event.h"
#include "engine/skeleton/Rig.h"

namespace velmora {

class Skeleton;
struct TrackEntry;

/// What can happen to an entry. An entry has these for itself, and the animation state for all of its
/// entries.
struct TrackEvents {
  /// At the first update after it was set, so that there is time to subscribe.
  Event<TrackEntry&> OnStart;
  /// Another took its place.
  Event<TrackEntry&> OnInterrupt;
  /// At the end of each loop.
  Event<TrackEntry&> OnComplete;
  /// It has left its track. One that has played to its end stays there, holding its last pose.
  Event<TrackEntry&> OnEnd;
  Event<TrackEntry&> OnDispose;
  /// An event that the animation keys, with its name.
  Event<TrackEntry&, const std::string&> OnEvent;
};

/// One playing of an animation.
struct TrackEntry : TrackEvents {
  /// Detaches every handler.
  void Reset() { static_cast<TrackEvents&>(*this) = {}; }

  const Rig::Animation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  float timeScale = 1;
  /// Seconds played, over all loops.
  double time = 0;
  int completedLoops = 0;
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

/// The animations that play on a skeleton. Where two tracks key the same thing the higher one wins. Events
/// are queued, so a handler is never entered from within another.
class AnimationState : public TrackEvents {
 public:
  static constexpr int TRACK_COUNT = 4;

  explicit AnimationState(RigPtr rig) : rig(std::move(rig)) {}

  /// Plays an animation in place of what the track holds. An empty name empties the track; an unknown one is
  /// also logged. Either gives an entry that lasts no time.
  TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
  /// Plays it when what is before it on the track has completed once.
  TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntryPtr Current(int track) const;
  /// Seconds; 0 for an unknown name.
  float Duration(std::string_view name) const;

  void Update(float seconds);
  /// Poses the skeleton without advancing.
  void Apply(Skeleton& skeleton) const;

  float timeScale = 1;

 private:
  struct Notice {
    TrackEntryPtr entry;
    /// Null for a keyed event.
    Event<TrackEntry&> TrackEvents::* event;
    std::string cue;
  };

  TrackEntryPtr MakeEntry(int track, std::string_view name, bool loop) const;
  void Advance(const TrackEntryPtr& entry, float seconds);
  /// Takes the playing entry and those queued behind it off a track.
  void Drop(int track);
  void NoteEnd(const TrackEntryPtr& entry);
  void Deliver();

  RigPtr rig;
  /// The playing entry first.
  std::array<std::vector<TrackEntryPtr>, TRACK_COUNT> tracks;
  std::deque<Notice> notices;
  bool isDelivering = false;
};

}  // namespace velmora
