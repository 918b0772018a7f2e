#pragma once

#include <span>

#include "engine/audio/AudioClip.h"

struct OggVorbis_File;

namespace velmora {

/// Decodes a clip piece by piece as it is heard, so that a long one costs neither a wait nor memory. All the
/// work is done in `Read`, which the sound device calls on its own thread.
class OggStream {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int CHANNELS = 2;

  /// Whether it is Ogg Vorbis in that format, as the asset build makes it.
  static bool CanPlay(const AudioClip& clip);

  OggStream(AudioClipPtr clip, bool loops);
  ~OggStream();

  /// Writes the next samples, 16 bits each and the low byte first. Says how many bytes that took: fewer than
  /// asked for at the end of the clip.
  std::size_t Read(std::span<char> samples);

 private:
  bool Open();
  static std::size_t Feed(void* target, std::size_t size, std::size_t count, void* stream);

  AudioClipPtr clip;
  bool loops;
  bool isOver = false;
  std::size_t position = 0;
  std::unique_ptr<OggVorbis_File, void (*)(OggVorbis_File*)> file;
};

}  // namespace velmora
