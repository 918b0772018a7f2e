#pragma once

#include "core/resources/ResourceData.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace velmora {

class AudioPlayer;

/// One of the sound manager's players. A sound is heard from the first frame inside its window of game time:
/// a clip that is longer is cut at the window's end, a shorter one starts over, and a loop goes on until it
/// is stopped.
class SoundSource : public Component {
 public:
  /// Takes the audio player of its node, or adds one.
  void Init();

  /// A sound that is playing counts as completed. False when there is no record or no clip.
  bool Play(int id, const SoundResourceData* record);
  /// Ends the sound that it holds, also one that has not started yet, which counts as completed all the same.
  /// A free player stays as it is.
  void Stop();
  void Pause();
  void Mute(bool shouldMute);

  float SourceVolume() const;
  /// No higher than `SourceMaxVolume`.
  void SetSourceVolume(float volume);
  /// Negative while the sound waits for its start.
  float TimePlayed() const;
  float Duration() const { return duration; }
  double StartTimestamp() const { return startTimestamp; }
  velmora::SoundType SoundType() const { return data.SoundType; }

  int Id = 0;
  bool IsFree = true;
  float SourceMaxVolume = 1;
  Event<> OnStartPlay;
  Event<> OnCompletePlay;

 private:
  void OnFrame() override;
  void Free();
  void Complete();

  Ref<AudioPlayer> source;
  SoundResourceData data;
  float duration = 0;
  double startTimestamp = 0;
  /// Since the last `Play` or `Pause`.
  bool wasStarted = false;
};

}  // namespace velmora
