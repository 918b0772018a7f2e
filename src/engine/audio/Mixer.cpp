#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velmora {
namespace {

constexpr float FULL_SCALE = std::numeric_limits<std::int16_t>::max();

}  // namespace

Mixer::Voice* Mixer::Find(const void* voice) {
  const auto found = std::ranges::find(voices, voice, &Voice::owner);
  return found == voices.end() ? nullptr : &*found;
}

void Mixer::HandOver(const void* voice) {
  const void* heir = nullptr;
  for (Voice& other : voices) {
    if (other.heardIn != voice) continue;
    other.heardIn = heir;
    if (!heir) heir = other.owner;
  }
}

void Mixer::Play(const void* voice, const void* sound, Source source, float volume) {
  // What it replaces is let go after the lock, so that the device's thread never waits for a stream to close.
  Voice replaced;
  const std::scoped_lock lock(mutex);
  HandOver(voice);
  const auto heard = std::ranges::find_if(voices, [&](const Voice& other) {
    return other.owner != voice && other.sound == sound && other.isFresh && !other.isPaused && !other.heardIn;
  });
  Voice started{.owner = voice,
                .sound = sound,
                .source = std::make_shared<Source>(std::move(source)),
                .volume = volume,
                .heardIn = heard == voices.end() ? nullptr : heard->owner};
  if (Voice* playing = Find(voice)) {
    replaced = std::exchange(*playing, std::move(started));
  } else {
    voices.push_back(std::move(started));
  }
}

void Mixer::SetVolume(const void* voice, float volume) {
  const std::scoped_lock lock(mutex);
  if (Voice* playing = Find(voice)) playing->volume = volume;
}

void Mixer::SetPaused(const void* voice, bool isPaused) {
  const std::scoped_lock lock(mutex);
  Voice* playing = Find(voice);
  if (!playing || playing->isPaused == isPaused) return;
  playing->isPaused = isPaused;
  if (!isPaused) return;
  // The copies go on without it, and it comes back out of step with them: each is heard on its own.
  HandOver(voice);
  playing->heardIn = nullptr;
}

void Mixer::Stop(const void* voice) {
  Voice stopped;
  const std::scoped_lock lock(mutex);
  HandOver(voice);
  const auto found = std::ranges::find(voices, voice, &Voice::owner);
  if (found == voices.end()) return;
  stopped = std::move(*found);
  voices.erase(found);
}

int Mixer::Voices() {
  const std::scoped_lock lock(mutex);
  return static_cast<int>(voices.size());
}

void Mixer::Mix(std::span<std::int16_t> samples) {
  const std::scoped_lock mix(mixing);
  std::size_t count = 0;
  {
    const std::scoped_lock lock(mutex);
    for (Voice& voice : voices) {
      if (voice.isPaused) continue;
      voice.isFresh = false;
      if (count == pieces.size()) pieces.emplace_back();
      pieces[count].owner = voice.owner;
      pieces[count++].source = voice.source;
    }
  }
  for (Piece& piece : std::span(pieces).first(count)) {
    piece.samples.resize(samples.size());
    piece.count = std::min((*piece.source)(piece.samples), samples.size());
  }

  sum.assign(samples.size(), 0);
  ended.clear();
  {
    const std::scoped_lock lock(mutex);
    Add(std::span(pieces).first(count), samples.size());
    Limit(samples);
  }
  // A source that its voice let go of meanwhile ends here, away from the lock.
  for (Piece& piece : std::span(pieces).first(count)) piece.source.reset();
}

void Mixer::Add(std::span<Piece> decoded, std::size_t size) {
  for (const Piece& piece : decoded) {
    // Stopped, or started again, while it was decoded: what was decoded is not heard.
    const Voice* voice = Find(piece.owner);
    if (!voice || voice->source != piece.source) continue;
    float volume = 0;
    if (!voice->heardIn) {
      volume = voice->volume;
      for (const Voice& copy : voices)
        if (copy.heardIn == voice->owner && !copy.isPaused) volume = std::max(volume, copy.volume);
    }
    for (std::size_t i = 0; i < piece.count; ++i) sum[i] += volume * static_cast<float>(piece.samples[i]);
    if (piece.count < size) ended.push_back(voice->owner);
  }
  for (const void* voice : ended) {
    HandOver(voice);
    std::erase_if(voices, [voice](const Voice& playing) { return playing.owner == voice; });
  }
}

void Mixer::Limit(std::span<std::int16_t> samples) {
  // The share of the way back to full gain that each frame makes.
  static const float RECOVERY = 1 - std::exp(-1 / (RELEASE_SECONDS * SAMPLE_RATE));
  constexpr float CEILING_LEVEL = CEILING * FULL_SCALE;
  for (std::size_t frame = 0; frame + CHANNELS <= samples.size(); frame += CHANNELS) {
    float peak = 0;
    for (int channel = 0; channel < CHANNELS; ++channel)
      peak = std::max(peak, std::abs(sum[frame + channel]));
    gain += (1 - gain) * RECOVERY;
    // Both channels take the same gain, so that the sound keeps its place between the speakers.
    if (peak * gain > CEILING_LEVEL) gain = CEILING_LEVEL / peak;
    lowestGain = std::min(lowestGain, gain);
    for (int channel = 0; channel < CHANNELS; ++channel)
      samples[frame + channel] = static_cast<std::int16_t>(std::lround(sum[frame + channel] * gain));
  }
}

float Mixer::TakeLowestGain() {
  const std::scoped_lock lock(mutex);
  return std::exchange(lowestGain, 1.f);
}

}  // namespace velmora
