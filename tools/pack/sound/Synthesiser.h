#pragma once

#include <array>

#include "pack/sound/Score.h"

namespace velmora::pack {

inline constexpr int SAMPLE_RATE = 44100;

/// The left and the right channel, of equal length.
using Clip = std::array<std::vector<float>, 2>;

/// Plays a score. All clips come out equally loud, so that a record's volume alone sets the balance.
/// What rings on past the end of a loop is heard at its beginning, which hides the seam.
Clip Synthesise(const Score& score);

/// The clip as an Ogg Vorbis file.
std::string Encode(const Clip& clip);

}  // namespace velmora::pack
