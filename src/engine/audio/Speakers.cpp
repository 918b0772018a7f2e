#include "engine/audio/Speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/OggStream.h"
#include "engine/base/Console.h"

namespace velmora {
namespace {

constexpr int BUFFER_SAMPLES = 1024;
static_assert(Mixer::SAMPLE_RATE == OggStream::SAMPLE_RATE && Mixer::CHANNELS == OggStream::CHANNELS);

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

/// A clip that the mixer of the device has decoded into its own format, once or round and round.
Mixer::Source ChunkSource(AudioClipPtr clip, const Mix_Chunk& chunk, bool loops) {
  const std::span<const std::int16_t> all(reinterpret_cast<const std::int16_t*>(chunk.abuf),
                                          chunk.alen / sizeof(std::int16_t));
  return [clip = std::move(clip), all, loops,
          position = std::size_t{0}](std::span<std::int16_t> samples) mutable {
    std::size_t filled = 0;
    while (filled < samples.size() && !all.empty()) {
      if (position == all.size()) {
        if (!loops) break;
        position = 0;
      }
      const std::size_t count = std::min(samples.size() - filled, all.size() - position);
      std::ranges::copy(all.subspan(position, count), samples.begin() + filled);
      filled += count;
      position += count;
    }
    return filled;
  };
}

Mixer::Source StreamSource(AudioClipPtr clip, bool loops) {
  return [stream = std::make_shared<OggStream>(std::move(clip), loops)](std::span<std::int16_t> samples) {
    return stream->Read({reinterpret_cast<char*>(samples.data()), samples.size_bytes()}) /
           sizeof(std::int16_t);
  };
}

}  // namespace

Speakers::~Speakers() {
  if (!isOpen) return;
  Mix_HookMusic(nullptr, nullptr);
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
  if (!isOpen) return Console::Info(std::string("Playing without sound: ") + Mix_GetError());
  // The device hears nothing but the sum that our mixer makes, which keeps it from clipping.
  Mix_AllocateChannels(0);
  const auto fill = [](void* mixer, Uint8* samples, int size) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<std::int16_t*>(samples), size / sizeof(std::int16_t)});
  };
  Mix_HookMusic(fill, &mixer);
}

void Speakers::Play(const AudioPlayer* player, const AudioClipPtr& clip, float volume, bool loops) {
  OnPlay.Raise(*clip);
  if (!isOpen && !isListening) return;
  if (OggStream::CanPlay(*clip)) {
    mixer.Play(player, clip.get(), StreamSource(clip, loops), volume);
  } else if (const Mix_Chunk* samples = isOpen ? Samples(*clip) : nullptr) {
    mixer.Play(player, clip.get(), ChunkSource(clip, *samples, loops), volume);
  } else {
    mixer.Stop(player);
  }
}

void Speakers::SetVolume(const AudioPlayer* player, float volume) { mixer.SetVolume(player, volume); }

void Speakers::SetPaused(const AudioPlayer* player, bool isPaused) { mixer.SetPaused(player, isPaused); }

void Speakers::Stop(const AudioPlayer* player) { mixer.Stop(player); }

}  // namespace velmora
