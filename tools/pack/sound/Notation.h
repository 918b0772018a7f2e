// The words in which a part's notes are written.
#pragma once

#include <string_view>

#include "pack/sound/Score.h"

namespace velmora::pack {

/// How the steps of a sound lie in time, and the harmony over them.
struct Grid {
  double step = 0.1;  ///< Seconds.
  double swing = 0;   ///< The share of a step by which every second one comes late.
  double bar = 0;     ///< Steps; 0 where there are no bars.
  /// The pitches of each bar's chord.
  std::vector<std::vector<double>> chords;
};

std::vector<std::string> Split(std::string_view text, char separator);
double ReadNumber(const std::string& text);

/// The pitches of `C4+E4+G4`.
std::vector<double> ReadChord(const std::string& word);

/// How many steps the words take. Throws when a bar line falls inside a bar.
double CountSteps(const std::vector<std::string>& words, const Grid& grid);

/// The notes of the words, played from `firstStep` on.
std::vector<Note> ReadNotes(const std::vector<std::string>& words, const Grid& grid, double firstStep);

}  // namespace velmora::pack
