#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Event.h"

namespace velmora {

class AudioPlayer;

/// The sound device, which hears the players through one `Mixer`. It is silent until it has been opened.
class Speakers {
 public:
  ~Speakers();

  /// Stays silent when there is no device.
  void Open();
  /// Mixes without a device, for whoever takes the samples from `Mix`. A clip that only the device could
  /// decode stays silent.
  void Listen() { isListening = true; }
  /// The next samples of what is heard, as the device would take them.
  void Mix(std::span<std::int16_t> samples) { mixer.Mix(samples); }
  Mixer& GetMixer() { return mixer; }

  void Play(const AudioPlayer* player, const AudioClipPtr& clip, float volume, bool loops);
  void SetVolume(const AudioPlayer* player, float volume);
  void SetPaused(const AudioPlayer* player, bool isPaused);
  void Stop(const AudioPlayer* player);

  /// Raised for each clip that starts, with or without a device.
  Event<const AudioClip&> OnPlay;

 private:
  Mixer mixer;
  bool isOpen = false;
  bool isListening = false;
};

}  // namespace velmora
