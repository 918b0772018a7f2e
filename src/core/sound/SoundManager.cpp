/*
 * Plays sounds by resource id on a fixed set of sources: a pool for effects and one source each
 * for music, ambience and replicas. Init creates them as child nodes, and play requests before it
 * do nothing. PlaySound picks the source by the record's SoundType, while replicas have their own
 * path through StartReplica. The replica source's start and completion events lower and restore
 * the volume cap of the effect pool.
 */
#include "core/sound/SoundManager.h"

#include "core/data/StaticData.h"
#include "core/log/MainLogger.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundSource.h"
#include "engine/base/EnumName.h"
#include "engine/base/Time.h"

namespace velmora {
namespace {

// The cap on the effect sources while a replica plays, as a share of the full volume of 1.
constexpr float DUCKED_VOLUME = 0.25f;

// Null also when the id belongs to a record that is not a sound, since the lookup casts to
// SoundResourceData.
const SoundResourceData* SoundRecord(const std::string& id, bool ignoreNotFound = false) {
  return ResourceManager::Instance().GetBaseResource<SoundResourceData>(id, ignoreNotFound);
}

}  // namespace

void OneShotEvent::Remove(const Object*) {
  throw std::logic_error(
      "This event has auto unsubscribe, so there is no sense to unsubscribe manually (you anyway can't get "
      "reference to a wrapper)");
}

void SoundManager::Init() {
  if (isInited) return;
  for (int i = 0; i < SoundSourcesCount; ++i) soundSources.push_back(MakeSource("SoundSource" + ToText(i)));
  musicSoundSource = MakeSource("MusicSoundSource");
  ambientSoundSource = MakeSource("AmbientSoundSource");
  replicaSoundSource = MakeSource("ReplicaSoundSource");
  // These two events drive the ducking, so whatever starts a replica need not touch the effect
  // volumes itself.
  replicaSoundSource->OnStartPlay.Add(this, &SoundManager::DuckEffects);
  replicaSoundSource->OnCompletePlay.Add(this, &SoundManager::EndReplica);
  isInited = true;
}

SoundSource& SoundManager::MakeSource(std::string name) {
  SoundSource& source = GetNode().AddChild(std::move(name)).Add<SoundSource>();
  source.Init();
  return source;
}

void SoundManager::PlaySound(const std::string& resourceId, bool inParallelWithReplica,
                             bool canInterruptReplica) {
  if (!isInited) return;
  const SoundResourceData* data = SoundRecord(resourceId);
  if (!data) Console::Warning("Can't find data " + resourceId);
  // A null record is passed on as it is; the overload returns at once on it.
  PlaySound(data, inParallelWithReplica, canInterruptReplica);
}

void SoundManager::PlaySound(const SoundResourceData* data, bool inParallelWithReplica,
                             bool canInterruptReplica) {
  if (!data || !isInited) return;
  // Set before the replica check, so HasPlayedThisFrame also counts a sound that is then held back
  // by a replica.
  lastPlayFrame = Time().frame;
  // While a replica plays, a sound with both flags false is dropped. With canInterruptReplica
  // alone it stops the replica first, and with inParallelWithReplica it plays beside it, whatever
  // the other flag says.
  if (!replicaSoundSource->IsFree && !inParallelWithReplica) {
    if (!canInterruptReplica) return;
    StopReplica();
  }
  if (SoundSource* source = SourceFor(data->SoundType)) {
    source->Play(GetNewId(), data);
  } else {
    MainLogger::LogFormat(LogErrorType::Warning,
                          "Can't find free sound source type {0} for sound with id {1}",
                          EnumName(data->SoundType), data->Id);
  }
}

bool SoundManager::HasPlayedThisFrame() const { return lastPlayFrame == Time().frame; }

SoundSource* SoundManager::SourceFor(SoundType type) const {
  switch (type) {
    case SoundType::SFX: return GetFreeSoundSource();
    case SoundType::Music: return musicSoundSource.Get();
    case SoundType::Ambient: return ambientSoundSource.Get();
    // A replica record gets no source here, so PlaySound logs a warning for it; replicas have to
    // be started with PlayReplica.
    case SoundType::Replica: break;
  }
  return nullptr;
}

SoundSource* SoundManager::GetFreeSoundSource() const {
  SoundSource* oldest = nullptr;
  for (const Ref<SoundSource>& source : soundSources) {
    if (source->IsFree) return source.Get();
    // With no source free, the lowest Id is taken over: busy sources with the ids 7, 5 and 9 give
    // the one with 5. The result is null only when the pool is empty, as it is after Clear.
    if (!oldest || source->Id < oldest->Id) oldest = source.Get();
  }
  return oldest;
}

bool SoundManager::PlayReplica(const std::string& sourceID, const std::shared_ptr<const GirlStaticData>& girl,
                               bool shouldInterruptAnotherReplica) {
  // The girl only has to be present; nothing of hers affects which replica is played.
  return girl && StartReplica(sourceID, shouldInterruptAnotherReplica);
}

void SoundManager::PlayReplica(const std::string& sourceID, bool shouldInterruptAnotherReplica) {
  StartReplica(sourceID, shouldInterruptAnotherReplica);
}

bool SoundManager::StartReplica(const std::string& sourceID, bool shouldInterruptAnotherReplica) {
  // isInited is tested first because the replica source does not exist before Init.
  if (!isInited || (!replicaSoundSource->IsFree && !shouldInterruptAnotherReplica)) return false;
  // A replica without a record is not logged; the caller learns of it from the false result.
  const SoundResourceData* data = SoundRecord(sourceID, /*ignoreNotFound=*/true);
  return data && replicaSoundSource->Play(GetNewId(), data);
}

void SoundManager::StopReplica() {
  if (replicaSoundSource) replicaSoundSource->Stop();
}

void SoundManager::DuckEffects() {
  for (const Ref<SoundSource>& source : soundSources) {
    source->SourceMaxVolume = DUCKED_VOLUME;
    // Setting the volume to its current value again brings the new cap to effects that are already
    // playing. EndReplica leaves this step out.
    source->SetSourceVolume(source->SourceVolume());
  }
}

void SoundManager::EndReplica() {
  OnReplicaComplete.Raise();
  // An effect that is playing stays quiet; the next one has its own volume again.
  for (const Ref<SoundSource>& source : soundSources) source->SourceMaxVolume = 1;
}

void SoundManager::PlayMusic(const std::string& key) { PlayBackground(key); }

void SoundManager::PlayAmbient(const std::string& key) { PlayBackground(key); }

// The record's SoundType picks the source, not the method that was called: a key whose record is
// Ambient plays on the ambient source even through PlayMusic.
void SoundManager::PlayBackground(const std::string& key) {
  if (!isInited) return;
  if (const SoundResourceData* data = SoundRecord(key)) {
    PlaySound(data);
  } else {
    MainLogger::LogFormat(LogErrorType::NotCriticalError, "Can't find sound resource with id = {0}", key);
  }
}

void SoundManager::ClearAmbient() {
  if (ambientSoundSource) ambientSoundSource->Stop();
}

// True means audible: MuteSounds(true) calls Mute(false) on the sources and stores IsSoundOn as
// true. Replicas are left out because they have a setting of their own.
void SoundManager::MuteSounds(bool isOn) {
  for (const Ref<SoundSource>& source : soundSources) source->Mute(!isOn);
  for (const Ref<SoundSource>& source : {musicSoundSource, ambientSoundSource}) {
    // The music and ambient sources are null before Init, yet the setting below is still stored
    // then.
    if (source) source->Mute(!isOn);
  }
  StaticData::Data().SettingsData.IsSoundOn = isOn;
}

void SoundManager::MuteReplicas(bool isOn) {
  if (replicaSoundSource) replicaSoundSource->Mute(!isOn);
  StaticData::Data().SettingsData.IsReplicasOn = isOn;
}

void SoundManager::Clear() {
  // The exchange empties the pool before the first node is destroyed, so a search for a free
  // source can't return one that is going away.
  for (const Ref<SoundSource>& source : std::exchange(soundSources, {})) source->GetNode().Destroy();
  for (const Ref<SoundSource>& source : {musicSoundSource, ambientSoundSource}) {
    if (source) source->GetNode().Destroy();
  }
}

// A shorthand that leaves both replica flags at the method's defaults.
void PlaySound(const std::string& resourceId) { SoundManager::Instance().PlaySound(resourceId); }

}  // namespace velmora
