#include "engine/platform/Speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Console.h"

namespace velmora {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int FOREVER = -1;

void IgnoreComplaint(const char*, int, const char*, int, const char*, ...) {}

/// On a machine without a sound card, ALSA would print a page of complaints.
void SilenceAlsa() {
  static void* const alsa = SDL_LoadObject("libasound.so.2");
  void* setHandler = alsa ? SDL_LoadFunction(alsa, "snd_lib_error_set_handler") : nullptr;
  if (!setHandler) return;
  reinterpret_cast<int (*)(decltype(&IgnoreComplaint))>(setHandler)(&IgnoreComplaint);
}

Mix_Chunk* Samples(const AudioClip& clip) {
  if (!clip.decoded) {
    SDL_RWops* file = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    clip.decoded = std::shared_ptr<Mix_Chunk>(Mix_LoadWAV_RW(file, SDL_TRUE), Mix_FreeChunk);
    if (!clip.decoded) Console::Warning("Cannot decode the sound " + clip.name + ": " + Mix_GetError());
  }
  return static_cast<Mix_Chunk*>(clip.decoded.get());
}

}  // namespace

Speakers::~Speakers() {
  if (!isOpen) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speakers::Open() {
  if (isOpen) return;
  SilenceAlsa();
  isOpen = Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) == 0;
  if (!isOpen) Console::Info(std::string("Playing without sound: ") + Mix_GetError());
}

std::optional<int> Speakers::ChannelOf(const AudioPlayer* player) const {
  const auto found = std::ranges::find(channels, player, &Channel::player);
  if (found == channels.end()) return std::nullopt;
  return static_cast<int>(found - channels.begin());
}

void Speakers::Play(const AudioPlayer* player, const AudioClipPtr& clip, float volume, bool loops) {
  OnPlay.Raise(*clip);
  if (!isOpen) return;
  Stop(player);
  Mix_Chunk* samples = Samples(*clip);
  if (!samples) return;

  if (!ChannelOf(nullptr)) {
    channels.emplace_back();
    Mix_AllocateChannels(static_cast<int>(channels.size()));
  }
  const int channel = *ChannelOf(nullptr);
  channels[channel] = {player, clip};
  SetVolume(player, volume);
  Mix_PlayChannel(channel, samples, loops ? FOREVER : 0);
}

void Speakers::SetVolume(const AudioPlayer* player, float volume) {
  if (const auto channel = ChannelOf(player)) Mix_Volume(*channel, static_cast<int>(volume * MIX_MAX_VOLUME));
}

void Speakers::SetPaused(const AudioPlayer* player, bool isPaused) {
  if (const auto channel = ChannelOf(player)) isPaused ? Mix_Pause(*channel) : Mix_Resume(*channel);
}

void Speakers::Stop(const AudioPlayer* player) {
  if (const auto channel = ChannelOf(player)) {
    Mix_HaltChannel(*channel);
    channels[*channel] = {};
  }
}

}  // namespace velmora
