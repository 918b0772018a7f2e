// What a `.sounds` file says, with every name resolved. docs/assets.md describes the format.
#pragma once

#include <string>
#include <vector>

#include "pack/Files.h"

namespace velmora::pack {

struct Partial {
  double ratio;
  double gain;
};

/// A timbre and its envelope. Times are seconds.
struct Instrument {
  std::vector<Partial> partials = {{1, 1}};
  double noise = 0;    ///< Above 0, a band of noise of this sharpness sounds instead of the partials.
  std::string vowels;  ///< If any, a voice sings them in turn instead of the partials.
  double attack = 0.004;
  double decay = 0;  ///< The time in which a held note falls to about a third; 0 sustains it.
  double release = 0.08;
  double damping = 0;  ///< How much faster each higher partial dies away.
  double bend = 0;     ///< Semitones off pitch at which a note begins.
  double vibrato = 0;  ///< Semitones.
};

struct Note {
  double start, length;    ///< Seconds.
  double pitch, endPitch;  ///< Semitones; 69 is A4.
  double gain;
};

struct Part {
  Instrument instrument;
  double pan = 0;
  std::vector<Note> notes;
};

/// One sound: what to synthesise, and how the game is to play it.
struct Score {
  std::string id;
  int type = 0;  ///< The game's `SoundType`.
  int mode = 0;  ///< The game's `SoundPlaymode`.
  double volume = 1;
  double reverb = 0;
  double length = 0;  ///< Seconds, without the ringing of the last notes.
  std::vector<Part> parts;
  std::string recipe;  ///< All the source text that it depends on.

  bool IsLoop() const { return mode == 1; }
};

/// Every text whose "file/key" fits one of the patterns is voiced by one of the sounds.
struct VoiceLines {
  std::vector<std::string> patterns;
  std::vector<std::string> sounds;
};

struct SoundFile {
  std::vector<Score> scores;
  std::vector<VoiceLines> lines;
};

/// Includes are looked for in `root`. Throws, naming the line, on a mistake.
SoundFile ReadSoundFile(const fs::path& file, const fs::path& root);

}  // namespace velmora::pack
