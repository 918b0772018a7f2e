#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace velmora {

/// Sums the sounds that are playing into the samples that the device takes: 16 bits each, the two channels
/// in turn. A limiter keeps the sum under full scale, so that loud sounds that meet never clip: it takes the
/// gain down at once where a peak would go over, and lets it come back slowly. A sound that starts again
/// before its last start has been heard, as when three popups open in one frame, is heard once, at the
/// loudest of their volumes: in step, its copies would only add up to one louder sound. When the voice
/// that is heard leaves first or is paused, a copy that goes on is heard in its place; a voice that is
/// paused and resumed has fallen out of step, and is heard on its own. `Mix` may run on the device's thread:
/// it decodes without the lock that the other calls take, so that they never wait behind a decode, and a
/// voice that is stopped or started again meanwhile is not heard from its old sound.
class Mixer {
 public:
  /// The highest that a mixed sample reaches, as a share of full scale.
  static constexpr float CEILING = 0.9f;
  /// How long the gain takes to come most of the way back after a peak.
  static constexpr float RELEASE_SECONDS = 0.25f;
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int CHANNELS = 2;

  /// Writes a sound's next samples over the span and says how many it wrote; fewer at its end.
  using Source = std::function<std::size_t(std::span<std::int16_t>)>;

  /// Replaces what the voice was playing. A voice and a sound are anyone's addresses; the same sound is the
  /// same samples.
  void Play(const void* voice, const void* sound, Source source, float volume);
  void SetVolume(const void* voice, float volume);
  void SetPaused(const void* voice, bool isPaused);
  void Stop(const void* voice);
  /// The voices that have not yet ended.
  int Voices();

  /// Fills the span with the next samples of the sum. A voice that has ended leaves.
  void Mix(std::span<std::int16_t> samples);
  /// The lowest gain that the limiter has applied since the last call, 1 when it has not had to.
  float TakeLowestGain();

 private:
  using SourcePtr = std::shared_ptr<Source>;

  struct Voice {
    const void* owner = nullptr;
    const void* sound = nullptr;
    /// Shared with a `Mix` that is decoding it, which may outlive the voice.
    SourcePtr source;
    float volume = 1;
    bool isPaused = false;
    /// Nothing of it has been mixed yet.
    bool isFresh = true;
    /// The voice, of the same sound started in step, that is heard for it; null when it is heard itself.
    const void* heardIn = nullptr;
  };

  /// What a `Mix` decodes of a voice, outside the lock.
  struct Piece {
    const void* owner = nullptr;
    SourcePtr source;
    std::vector<std::int16_t> samples;
    std::size_t count = 0;
  };

  Voice* Find(const void* voice);
  /// Lets the copies that were heard in the voice be heard without it, before it leaves.
  void HandOver(const void* voice);
  /// Sums what was decoded of the voices that still play it, and lets those that ended leave.
  void Add(std::span<Piece> decoded, std::size_t size);
  void Limit(std::span<std::int16_t> samples);

  /// Held by `Mix` throughout, so that a source is never called from two threads, and what follows it is
  /// its own.
  std::mutex mixing;
  std::vector<Piece> pieces;
  std::vector<const void*> ended;
  std::vector<float> sum;

  std::mutex mutex;
  std::vector<Voice> voices;
  float gain = 1;
  float lowestGain = 1;
};

}  // namespace velmora
