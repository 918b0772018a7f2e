/*
 * Computes a stereo clip from a score. Each note is rendered as a sum of sines or as filtered
 * noise, shaped by its envelope, panned and added into both channels, which grow as needed and
 * stay equally long. Reverb, the folding of a loop's tail, normalising and trimming then follow in
 * that order, each relying on the one before. One random generator with its default seed serves
 * the whole score, so the same score gets the same noise each time.
 */
#include "pack/sound/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace velmora::pack {
namespace {

using std::numbers::pi;
using Samples = std::vector<float>;

constexpr double TICK = 1.0 / SAMPLE_RATE;
constexpr double HIGHEST_PARTIAL = 14000;  // Hertz.
constexpr double BEND_TIME = 0.025;
constexpr double VIBRATO_RATE = 5.2;
constexpr double REVERB_TAIL = 2.5;
constexpr double LOUDNESS = 0.2;  // Root mean square of the loudest fifth of a second.
constexpr double HIGHEST_PEAK = 0.8;
constexpr float SILENCE = 0.002f;

size_t SampleAt(double seconds) { return size_t(std::lround(seconds * SAMPLE_RATE)); }
double Hertz(double pitch) { return 440 * std::exp2((pitch - 69) / 12); }

/// Rises from 0 to 1 without a corner at either end.
double Ease(double share) {
  share = std::clamp(share, 0.0, 1.0);
  return share * share * (3 - 2 * share);
}

// Slide, vibrato and bend are added up in semitones and turned into hertz last, so they are
// equally wide at any pitch. Vibrato grows to its full depth over a third of a second. After the
// note's length the slide rests at its end pitch through the release.
double FrequencyAt(const Instrument& instrument, const Note& note, double time) {
  const double vibrato = instrument.vibrato * Ease(time * 3) * std::sin(2 * pi * VIBRATO_RATE * time);
  return Hertz(std::lerp(note.pitch, note.endPitch, Ease(time / note.length)) + vibrato +
               instrument.bend * std::exp(-time / BEND_TIME));
}

double EnvelopeAt(const Instrument& instrument, const Note& note, double time) {
  // Before the note's end the share is negative and Ease clamps it to 0, so the fade is 1. It
  // reaches 0 at length plus release, which is where the sample buffers end, so no click is left.
  const double fade = 1 - Ease((time - note.length) / instrument.release);
  return Ease(time / instrument.attack) * fade * fade *
         (instrument.decay > 0 ? std::exp(-time / instrument.decay) : 1);
}

/// The harmonics of a soft voice: a hum, coloured by the vowel's two resonances.
std::vector<Partial> VowelPartials(char vowel, double frequency) {
  constexpr std::string_view VOWELS = "aeioum";
  // The rows follow the order of the letters in VOWELS.
  constexpr double RESONANCES[][2] = {{850, 1300}, {560, 2100}, {360, 2600},
                                      {520, 920},  {380, 850},  {260, 260}};
  constexpr int HARMONICS = 10;
  const auto [low, high] = RESONANCES[VOWELS.find(vowel)];
  std::vector<Partial> partials;
  for (double ratio = 1; ratio <= HARMONICS; ++ratio) {
    // This is 1 at the centre and a half at one width from it. For `a` at 220 Hz the fourth
    // harmonic, 880 Hz, lies near 850 and gets about 0.95 from the low resonance.
    const auto peak = [&](double centre, double width) {
      return 1 / (1 + std::pow((ratio * frequency - centre) / width, 2));
    };
    partials.push_back({ratio, (0.7 / (ratio * ratio) + 1.6 * peak(low, 130) + peak(high, 180)) / ratio});
  }
  return partials;
}

Samples PlayPartials(const std::vector<Partial>& partials, const Instrument& instrument, const Note& note) {
  // The phase is summed up sample by sample because the frequency changes; multiplying the current
  // frequency by the time would make the pitch jump about. The partials share these phases, scaled
  // by their ratios.
  std::vector<double> phases(SampleAt(note.length + instrument.release));
  for (size_t i = 1; i < phases.size(); ++i)
    phases[i] = phases[i - 1] + 2 * pi * FrequencyAt(instrument, note, i * TICK) * TICK;

  Samples samples(phases.size());
  for (const Partial& partial : partials) {
    // The limit lies well below half the sample rate, where partials would fold back as false
    // tones. At A4 a ratio of 31 gives 13640 Hz and plays; 32 gives 14080 Hz and is left out.
    if (partial.ratio * Hertz(std::max(note.pitch, note.endPitch)) > HIGHEST_PARTIAL) continue;
    // The factor by which the gain shrinks per sample. The fundamental keeps its gain; with a
    // damping of 2, the third harmonic falls by exp(-4) in a second.
    const double fall = std::exp(-instrument.damping * std::max(partial.ratio - 1, 0.0) * TICK);
    double gain = partial.gain;
    for (size_t i = 0; i < samples.size() && gain > SILENCE / 10; ++i, gain *= fall)
      samples[i] += gain * std::sin(partial.ratio * phases[i]);
  }
  return samples;
}

/// White noise through two band-pass filters that follow the note's pitch.
Samples PlayNoise(const Instrument& instrument, const Note& note, std::minstd_rand& random) {
  Samples samples(SampleAt(note.length + instrument.release));
  double states[2][2] = {};
  for (size_t i = 0; i < samples.size(); ++i) {
    const double frequency = std::min(FrequencyAt(instrument, note, i * TICK), HIGHEST_PARTIAL);
    // The tangent grows without bound towards half the sample rate, which the cap on the frequency
    // avoids. A sharper instrument gets a narrower width.
    const double tuning = std::tan(pi * frequency * TICK), width = 1 / instrument.noise;
    double value = 2.0 * random() / random.max() - 1;
    for (auto& [bandState, lowState] : states) {
      // The band is computed from both old states before either is updated. Scaling it by the
      // width gives a gain of 1 at the centre, whatever the sharpness.
      const double band = (bandState + tuning * (value - lowState)) / (1 + tuning * (tuning + width));
      bandState = 2 * band - bandState;
      lowState += 2 * tuning * band;
      value = band * width;
    }
    // A narrow or low band holds less of the noise; this keeps them all about as strong as a tone.
    samples[i] = value * std::sqrt(instrument.noise / tuning);
  }
  return samples;
}

void PlayPart(const Part& part, Clip& clip, std::minstd_rand& random) {
  const Instrument& instrument = part.instrument;
  // The squares of left and right add up to 1, so the power stays the same across the pan: 0 gives
  // both about 0.71, and -1 gives the left channel everything.
  const double angle = (part.pan + 1) * pi / 4, left = std::cos(angle), right = std::sin(angle);
  size_t syllable = 0;
  for (const Note& note : part.notes) {
    Samples samples;
    if (instrument.noise > 0) {
      samples = PlayNoise(instrument, note, random);
    } else if (!instrument.vowels.empty()) {
      // Each note takes the next vowel, including notes of one chord, and the count starts again
      // with each part. The colour is set by the starting pitch and stays during a slide.
      const char vowel = instrument.vowels[syllable++ % instrument.vowels.size()];
      samples = PlayPartials(VowelPartials(vowel, Hertz(note.pitch)), instrument, note);
    } else {
      samples = PlayPartials(instrument.partials, instrument, note);
    }
    const size_t first = SampleAt(note.start);
    // Notes may overlap or come out of order, so the channels grow but never shrink, and the
    // samples are added to what is there.
    for (Samples& channel : clip) channel.resize(std::max(channel.size(), first + samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) {
      const double value = samples[i] * note.gain * EnvelopeAt(instrument, note, i * TICK);
      clip[0][first + i] += value * left;
      clip[1][first + i] += value * right;
    }
  }
}

/// A small, dark room: damped echoes side by side, then smeared. `spread` sets a channel apart from the
/// other.
void AddReverb(Samples& samples, double amount, size_t spread) {
  constexpr size_t ECHOES[] = {1193, 1327, 1459, 1601, 1741, 1879, 2011, 2153};
  constexpr size_t SMEARS[] = {613, 419, 283, 151};
  constexpr float FEEDBACK = 0.8f, BRIGHTNESS = 0.55f, SMEAR = 0.55f;
  // Room for the echoes to die away after the last note; the loops below run on through this
  // silence.
  samples.resize(samples.size() + SampleAt(REVERB_TAIL));
  Samples wet(samples.size());
  for (size_t delay : ECHOES) {
    Samples line(delay + spread);
    float damped = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      // The line is a ring, so the slot still holds what was written one full line length ago. It
      // must be read before it is overwritten.
      float& slot = line[i % line.size()];
      wet[i] += slot / std::size(ECHOES);
      damped += (slot - damped) * BRIGHTNESS;
      // The feedback has to stay below 1, or the echoes would grow instead of dying away.
      slot = samples[i] + damped * FEEDBACK;
    }
  }
  for (size_t delay : SMEARS) {
    Samples line(delay + spread);
    for (size_t i = 0; i < wet.size(); ++i) {
      float& slot = line[i % line.size()];
      const float delayed = slot;
      slot = wet[i] + delayed * SMEAR;
      // This uses the slot's new value. Together the two lines form an all-pass filter, which
      // spreads the echoes in time but leaves the strength of each frequency as it was.
      wet[i] = delayed - slot * SMEAR;
    }
  }
  for (size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * amount;
}

void WrapAround(Samples& samples, size_t length) {
  // A tail longer than the loop goes round more than once: with a length of 44100, sample 100000
  // is added at 11800. A shorter clip is filled up with silence below.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

void Normalise(Clip& clip) {
  const size_t window = SampleAt(0.2);
  const auto power = [&](size_t i) { return (clip[0][i] * clip[0][i] + clip[1][i] * clip[1][i]) / 2; };
  double sum = 0, loudest = 0;
  float peak = 0;
  for (size_t i = 0; i < clip[0].size(); ++i) {
    sum += power(i);
    // The sum slides along by dropping the sample that leaves the window, so the work does not
    // grow with the window's size.
    if (i >= window) sum -= power(i - window);
    loudest = std::max(loudest, sum / window);
    peak = std::max({peak, std::abs(clip[0][i]), std::abs(clip[1][i])});
  }
  if (peak == 0) throw std::runtime_error("the sound is silent");
  // The smaller gain wins, so peaks stay within the limit even if the sound ends up quieter. With
  // a loudest level of 0.05 and a peak of 0.4, the choice is between 4 and 2, and 2 is used.
  const double gain = std::min(LOUDNESS / std::sqrt(loudest), HIGHEST_PEAK / peak);
  for (Samples& channel : clip) {
    for (float& sample : channel) sample *= gain;
  }
}

void TrimSilence(Clip& clip) {
  // The search runs back from the end, so pauses inside the sound remain, and at least one sample
  // is kept.
  size_t length = clip[0].size();
  while (length > 1 && std::abs(clip[0][length - 1]) + std::abs(clip[1][length - 1]) < SILENCE) --length;
  for (Samples& channel : clip) channel.resize(length);
}

}  // namespace

Clip Synthesise(const Score& score) {
  constexpr size_t STEREO_SPREAD = 37;
  Clip clip;
  std::minstd_rand random;
  for (const Part& part : score.parts) PlayPart(part, clip, random);
  for (size_t channel = 0; channel < clip.size(); ++channel) {
    if (score.reverb > 0) AddReverb(clip[channel], score.reverb, channel * STEREO_SPREAD);
    // The length is at least 1, since WrapAround takes a remainder by it.
    if (score.IsLoop()) WrapAround(clip[channel], std::max<size_t>(SampleAt(score.length), 1));
  }
  // Levels are measured after folding, which adds the tail onto the beginning, and before
  // trimming, whose threshold is meant for the final level.
  Normalise(clip);
  // A loop keeps its exact length, or its rhythm would stumble at the seam.
  if (!score.IsLoop()) TrimSilence(clip);
  return clip;
}

}  // namespace velmora::pack
