/*
 * Keeps a list of entries for each track, advances the one in front and poses a skeleton from the
 * front entries. Changes to the tracks raise nothing themselves: they append notices, which
 * Deliver then raises in order. A handler may therefore call back into the state; its call only
 * appends, and the Deliver that is already running picks up the new notices.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/skeleton/Skeleton.h"

namespace velmora {
namespace {

const Rig::Animation NO_ANIMATION;

}  // namespace

TrackEntryPtr AnimationState::MakeEntry(int track, std::string_view name, bool loop) const {
  const Rig::Animation* animation = rig->FindAnimation(name);
  if (!animation && !name.empty())
    Console::Error(Format("The rig {0} has no animation {1}", rig->name, name));
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = animation ? animation : &NO_ANIMATION;
  entry->trackIndex = track;
  // An endless loop of no length would keep Advance from returning, since each round would begin
  // at the same time as the last.
  entry->loop = loop && entry->animation->duration > 0;
  return entry;
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  // Noted before Drop, so that OnInterrupt comes ahead of the OnEnd and OnDispose of the same
  // entry.
  if (const TrackEntryPtr playing = Current(track)) notices.push_back({playing, &TrackEvents::OnInterrupt});
  Drop(track);
  const TrackEntryPtr entry = tracks.at(track).emplace_back(MakeEntry(track, name, loop));
  Deliver();
  // Queued after the delivery, so the caller can subscribe to the returned entry before OnStart is
  // raised. A handler run by Deliver may already have replaced the entry, which then gets no
  // start.
  if (Current(track) == entry) notices.push_back({entry, &TrackEvents::OnStart});
  return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop) {
  if (!Current(track)) return SetAnimation(track, name, loop);
  return tracks[track].emplace_back(MakeEntry(track, name, loop));
}

void AnimationState::ClearTrack(int track) {
  Drop(track);
  Deliver();
}

void AnimationState::ClearTracks() {
  for (int track = 0; track < TRACK_COUNT; ++track) Drop(track);
  Deliver();
}

TrackEntryPtr AnimationState::Current(int track) const {
  return tracks.at(track).empty() ? nullptr : tracks[track].front();
}

float AnimationState::Duration(std::string_view name) const {
  const Rig::Animation* animation = rig->FindAnimation(name);
  return animation ? animation->duration : 0;
}

void AnimationState::Update(float seconds) {
  for (std::vector<TrackEntryPtr>& track : tracks) {
    if (track.empty()) continue;
    const int completedBefore = track[0]->completedLoops;
    Advance(track[0], seconds * timeScale * track[0]->timeScale);
    // An entry that doesn't loop gives way as soon as it has completed, even if that was long ago.
    // A looping one gives way only in an update that completes a loop: with 3 loops done when the
    // next was added, it goes when the count reaches 4.
    if (track.size() > 1 && track[0]->completedLoops > (track[0]->loop ? completedBefore : 0)) {
      notices.push_back({track[0], &TrackEvents::OnInterrupt});
      NoteEnd(track[0]);
      track.erase(track.begin());
      notices.push_back({track[0], &TrackEvents::OnStart});
    }
  }
  Deliver();
}

void AnimationState::Advance(const TrackEntryPtr& entry, float seconds) {
  const double before = entry->time;
  entry->time += seconds;
  const double duration = entry->animation->duration;
  // Each round covers one loop, so a long step misses nothing. With a looping animation of 1
  // second, a step from 0.9 to 2.1 completes two loops and raises a cue at 0 twice, for 1.0 and
  // 2.0. The start of the step counts and its end does not, so that no cue is raised again by the
  // next step.
  while (entry->loop || entry->completedLoops == 0) {
    const double loopStart = duration * entry->completedLoops;
    for (const Rig::Cue& cue : entry->animation->cues) {
      const double cueTime = loopStart + cue.time;
      if (cueTime >= before && cueTime < entry->time) notices.push_back({entry, nullptr, cue.name});
    }
    // The end itself still belongs to the loop. A cue keyed at the full duration is thus noted
    // just before OnComplete.
    if (entry->time <= loopStart + duration) return;
    ++entry->completedLoops;
    notices.push_back({entry, &TrackEvents::OnComplete});
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Whatever no current animation keys goes back to its setup value here, instead of keeping what
  // an earlier one left.
  skeleton.ResetPose();
  for (const std::vector<TrackEntryPtr>& track : tracks) {
    if (track.empty()) continue;
    const TrackEntry& entry = *track[0];
    const double duration = entry.animation->duration;
    skeleton.Apply(*entry.animation, static_cast<float>(entry.loop ? std::fmod(entry.time, duration)
                                                                   : std::min(entry.time, duration)));
  }
}

void AnimationState::Drop(int track) {
  const std::vector<TrackEntryPtr> dropped = std::exchange(tracks.at(track), {});
  if (dropped.empty()) return;
  NoteEnd(dropped[0]);
  // These never played, so they get no OnEnd.
  for (std::size_t i = 1; i < dropped.size(); ++i) notices.push_back({dropped[i], &TrackEvents::OnDispose});
}

void AnimationState::NoteEnd(const TrackEntryPtr& entry) {
  notices.push_back({entry, &TrackEvents::OnEnd});
  notices.push_back({entry, &TrackEvents::OnDispose});
}

void AnimationState::Deliver() {
  if (std::exchange(isDelivering, true)) return;
  while (!notices.empty()) {
    // Taken out before the handlers run, as they may append to the queue. The notice also keeps
    // its entry alive when the track has let go of it.
    const Notice notice = std::move(notices.front());
    notices.pop_front();
    TrackEntry& entry = *notice.entry;
    for (const TrackEvents* listeners : std::initializer_list<const TrackEvents*>{&entry, this}) {
      if (notice.event) {
        (listeners->*notice.event).Raise(entry);
      } else {
        listeners->OnEvent.Raise(entry, notice.cue);
      }
    }
  }
  isDelivering = false;
}

}  // namespace velmora
