#include "engine/platform/Speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Console.h"
#include "engine/platform/OggStream.h"

namespace velmora {
namespace {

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

/// The whole clip at once, for one that cannot be streamed.
Mix_Chunk* Samples(const AudioClip& clip) {
  if (!clip.decoded) {
    SDL_RWops* file = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    clip.decoded = std::shared_ptr<Mix_Chunk>(Mix_LoadWAV_RW(file, SDL_TRUE), Mix_FreeChunk);
    if (!clip.decoded) Console::Warning("Cannot decode the sound " + clip.name + ": " + Mix_GetError());
  }
  return static_cast<Mix_Chunk*>(clip.decoded.get());
}

/// The mixer streams only one piece of music by itself. So a channel that streams repeats a silent chunk, and
/// an effect on the channel writes the samples over it.
void PlayStream(int channel, std::unique_ptr<OggStream> stream) {
  static Uint8 silence[BUFFER_SAMPLES * OggStream::CHANNELS * sizeof(Sint16)];
  static Mix_Chunk carrier{.abuf = silence, .alen = sizeof silence, .volume = MIX_MAX_VOLUME};
  const auto fill = [](int, void* samples, int size, void* source) {
    static_cast<OggStream*>(source)->Read({static_cast<char*>(samples), static_cast<std::size_t>(size)});
  };
  const auto end = [](int, void* source) { delete static_cast<OggStream*>(source); };
  if (Mix_PlayChannel(channel, &carrier, FOREVER) < 0) return;
  if (Mix_RegisterEffect(channel, fill, end, stream.get())) (void)stream.release();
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
  // Whatever the device prefers, the mixer works in the format that clips are streamed in.
  constexpr int NO_CHANGES = 0;
  isOpen = Mix_OpenAudioDevice(OggStream::SAMPLE_RATE, AUDIO_S16LSB, OggStream::CHANNELS, BUFFER_SAMPLES,
                               nullptr, NO_CHANGES) == 0;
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

  if (!ChannelOf(nullptr)) {
    channels.emplace_back();
    Mix_AllocateChannels(static_cast<int>(channels.size()));
  }
  const int channel = *ChannelOf(nullptr);
  channels[channel] = {player, clip};
  SetVolume(player, volume);
  if (OggStream::CanPlay(*clip)) {
    PlayStream(channel, std::make_unique<OggStream>(clip, loops));
  } else if (Mix_Chunk* samples = Samples(*clip)) {
    Mix_PlayChannel(channel, samples, loops ? FOREVER : 0);
  }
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
