#pragma once

#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/platform/AudioClip.h"

namespace velmora {

class AudioPlayer;

/// The sound device, with a channel for each player that is sounding. It is silent until it has been opened.
class Speakers {
 public:
  ~Speakers();

  /// Stays silent when there is no device.
  void Open();

  void Play(const AudioPlayer* player, const AudioClipPtr& clip, float volume, bool loops);
  void SetVolume(const AudioPlayer* player, float volume);
  void SetPaused(const AudioPlayer* player, bool isPaused);
  void Stop(const AudioPlayer* player);

  /// Raised for each clip that starts, with or without a device.
  Event<const AudioClip&> OnPlay;

 private:
  struct Channel {
    const AudioPlayer* player = nullptr;
    AudioClipPtr clip;
  };

  std::optional<int> ChannelOf(const AudioPlayer* player) const;

  std::vector<Channel> channels;
  bool isOpen = false;
};

}  // namespace velmora
