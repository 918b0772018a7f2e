/*
 * Turns the words of a part into notes with times in seconds and pitches in semitones. A word is
 * first split into its pitches, length and gain; a running count of steps then gives its place,
 * from which the grid derives both the time, with swing, and the chord that numbered notes refer
 * to. Counting and reading take the words apart in the same way, so a part's counted length
 * matches the notes read from it. Malformed words throw a runtime_error without a place.
 */
#include "pack/sound/Notation.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace velmora::pack {
namespace {

constexpr std::string_view BAR_LINE = "|";
constexpr std::string_view REST = ".";

/// A word such as `C4+E4*2@0.5`, taken apart.
struct Word {
  std::string pitches;
  double steps = 1;
  double gain = 1;

  explicit Word(std::string text) : pitches(std::move(text)) {
    CutSuffix('@', gain);
    CutSuffix('*', steps);
    if (steps <= 0) throw std::runtime_error("a note needs a length above 0");
  }

 private:
  void CutSuffix(char mark, double& value) {
    const size_t at = pitches.find(mark);
    if (at == std::string::npos) return;
    value = ReadNumber(pitches.substr(at + 1));
    pitches.resize(at);
  }
};

double ReadPitch(const std::string& name) {
  // A letter's index is its semitone, with spaces for the black keys. `F#3` gives 12 * (3 + 1) + 5
  // + 1 = 54, and `A4` gives 69.
  constexpr std::string_view OCTAVE = "C D EF G A B";
  const size_t semitone = name.empty() ? OCTAVE.npos : OCTAVE.find(name.front());
  const std::string accidental = name.size() > 2 ? name.substr(1, name.size() - 2) : "";
  const int shift = accidental == "#" ? 1 : accidental == "b" ? -1 : 0;
  if (semitone == OCTAVE.npos || !std::isdigit(name.back()) || (!accidental.empty() && shift == 0))
    throw std::runtime_error("\"" + name + "\" is not a note");
  return 12 * (name.back() - '0' + 1) + int(semitone) + shift;
}

/// A note's name, or the number of a note in the chord that sounds at this step.
double PitchAt(const std::string& name, const Grid& grid, double step) {
  if (name.size() != 1 || !std::isdigit(name.front())) return ReadPitch(name);
  if (grid.chords.empty() || grid.bar <= 0)
    throw std::runtime_error("a numbered note needs chords and a bar");
  // The chords repeat when the steps outrun them: with 4 chords and bars of 16 steps, step 70 lies
  // in bar 4 and takes chord 0 again.
  const std::vector<double>& chord = grid.chords[size_t(step / grid.bar) % grid.chords.size()];
  // `1` is the chord's first note. A `0` wraps round to a huge index and is refused by the check
  // below.
  const size_t index = name.front() - '1';
  if (index >= chord.size()) throw std::runtime_error("the chord has no note " + name);
  return chord[index];
}

double TimeOf(double step, const Grid& grid) {
  // Just the odd whole steps come late; a note at step 1.5 is not moved.
  return (step + (std::fmod(step, 2) == 1 ? grid.swing : 0)) * grid.step;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces(1);
  for (char letter : text) {
    if (letter == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += letter;
    }
  }
  return pieces;
}

double ReadNumber(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so `2x` fails. from_chars also accepts `inf` and `nan`, which
  // the last test keeps out.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw std::runtime_error("\"" + text + "\" is not a number");
  return value;
}

std::vector<double> ReadChord(const std::string& word) {
  std::vector<double> pitches;
  for (const std::string& name : Split(word, '+')) pitches.push_back(ReadPitch(name));
  return pitches;
}

double CountSteps(const std::vector<std::string>& words, const Grid& grid) {
  double steps = 0;
  int bar = 0;
  for (const std::string& word : words) {
    if (word != BAR_LINE) {
      // A rest counts too, and its length is read like a note's: `.*4` takes 4 steps.
      steps += Word(word).steps;
    } else if (++bar; grid.bar > 0 && std::fmod(steps, grid.bar) != 0) {
      throw std::runtime_error("bar " + std::to_string(bar) + " has the wrong length");
    }
  }
  return steps;
}

std::vector<Note> ReadNotes(const std::vector<std::string>& words, const Grid& grid, double firstStep) {
  std::vector<Note> notes;
  double step = firstStep;
  for (const std::string& text : words) {
    if (text == BAR_LINE) continue;
    const Word word(text);
    // Both ends go through the swing, so notes still meet: with steps of 0.1 s and a swing of 0.2,
    // the first lasts 0.12 s and the second 0.08 s.
    const double start = TimeOf(step, grid), end = TimeOf(step + word.steps, grid);
    if (word.pitches != REST) {
      for (const std::string& tone : Split(word.pitches, '+')) {
        // Without a `>` there is one piece, which is both front and back, so the pitch holds
        // still. Numbered notes at both ends use the chord of the starting step.
        const std::vector<std::string> slide = Split(tone, '>');
        notes.push_back({start, end - start, PitchAt(slide.front(), grid, step),
                         PitchAt(slide.back(), grid, step), word.gain});
      }
    }
    step += word.steps;
  }
  return notes;
}

}  // namespace velmora::pack
