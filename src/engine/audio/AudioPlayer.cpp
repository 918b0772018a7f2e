/*
 * Keeps the play state by the real clock and passes each change on to the speakers. Nothing
 * reports a clip's end: the state stays `Playing`, and `IsPlaying` compares the clock with
 * `endTime`.
 */
#include "engine/audio/AudioPlayer.h"

#include <limits>

#include "engine/audio/Speakers.h"
#include "engine/base/Service.h"
#include "engine/base/Time.h"

namespace velmora {

void AudioPlayer::SetClip(AudioClipPtr value) {
  // Otherwise a paused player would resume with the old clip's end time.
  Stop();
  clip = std::move(value);
}

void AudioPlayer::SetVolume(float value) {
  volume = std::clamp(value, 0.f, 1.f);
  Service<Speakers>().SetVolume(this, Loudness());
}

void AudioPlayer::SetMuted(bool value) {
  isMuted = value;
  Service<Speakers>().SetVolume(this, Loudness());
}

void AudioPlayer::Play() {
  if (!clip || !IsLive()) return;
  if (std::exchange(state, State::Playing) == State::Paused) {
    // The end moves by the length of the pause: due at 12, paused at 10 and resumed at 15, it ends
    // at 17.
    endTime += Time().realNow - pauseTime;
    Service<Speakers>().SetPaused(this, false);
    return;
  }
  endTime = loops ? std::numeric_limits<double>::infinity() : Time().realNow + clip->Length();
  Service<Speakers>().Play(this, clip, Loudness(), loops);
}

void AudioPlayer::Pause() {
  if (!IsPlaying()) return;
  state = State::Paused;
  pauseTime = Time().realNow;
  Service<Speakers>().SetPaused(this, true);
}

void AudioPlayer::Stop() {
  if (std::exchange(state, State::Stopped) != State::Stopped) Service<Speakers>().Stop(this);
}

bool AudioPlayer::IsPlaying() const { return state == State::Playing && Time().realNow < endTime; }

}  // namespace velmora
