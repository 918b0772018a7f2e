#pragma once

#include <vector>

#include "core/resources/ResourceData.h"
#include "engine/scene/Singleton.h"

namespace velmora {

struct GirlStaticData;
class SoundSource;

/// An event whose handlers each run once, at the next raising.
class OneShotEvent {
 public:
  template <class Owner, class Function>
  void Add(Owner* owner, Function function) {
    handlers.Add(owner, std::move(function));
  }
  void Add(Callback<> handler) { handlers.Add(std::move(handler)); }
  /// Always throws.
  [[noreturn]] void Remove(const Object* owner);

  void Raise() { std::exchange(handlers, {}).Raise(); }

 private:
  Event<> handlers;
};

/// Plays every sound by its resource id: effects on a pool of players, and music, ambience and the girls'
/// spoken lines (replicas) on one player each. Effects are held down while a replica plays. It is silent
/// before `Init`.
class SoundManager : public Singleton<SoundManager> {
 public:
  /// Makes the players, once a run.
  void Init();

  /// A sound that may not play beside a replica either stops that or is dropped.
  void PlaySound(const std::string& resourceId, bool inParallelWithReplica = true,
                 bool canInterruptReplica = false);
  void PlaySound(const SoundResourceData* data, bool inParallelWithReplica = true,
                 bool canInterruptReplica = false);

  /// Whether it was started; it is not without a girl. A missing id is not logged: not every line has a
  /// voice.
  bool PlayReplica(const std::string& sourceID, const std::shared_ptr<const GirlStaticData>& girl,
                   bool shouldInterruptAnotherReplica = true);
  void PlayReplica(const std::string& sourceID, bool shouldInterruptAnotherReplica = true);
  void StopReplica();

  /// Both replace what is playing.
  void PlayMusic(const std::string& key);
  void PlayAmbient(const std::string& key);
  void ClearAmbient();

  /// Music, ambience and effects. Both change `SettingsData`, but store nothing.
  void MuteSounds(bool isOn);
  void MuteReplicas(bool isOn);

  /// Destroys every player but the replicas'.
  void Clear();

  /// Whether `PlaySound` has been asked for anything in this frame.
  bool HasPlayedThisFrame() const;

  int GetNewId() { return idCount++; }
  /// The first free effect player, else the one whose sound is the oldest. Null when there are none.
  SoundSource* GetFreeSoundSource() const;

  int SoundSourcesCount = 20;
  /// A replica that another one interrupts has ended too.
  OneShotEvent OnReplicaComplete;

 private:
  SoundSource& MakeSource(std::string name);
  SoundSource* SourceFor(SoundType type) const;
  bool StartReplica(const std::string& sourceID, bool shouldInterruptAnotherReplica);
  void PlayBackground(const std::string& key);
  void DuckEffects();
  void EndReplica();

  std::vector<Ref<SoundSource>> soundSources;
  Ref<SoundSource> musicSoundSource;
  Ref<SoundSource> ambientSoundSource;
  Ref<SoundSource> replicaSoundSource;
  int idCount = 0;
  long lastPlayFrame = -1;
  bool isInited = false;
};

/// Short for `SoundManager::Instance().PlaySound(resourceId)`.
void PlaySound(const std::string& resourceId);

}  // namespace velmora
