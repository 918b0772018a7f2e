/*
 * Reads a sound description and its includes into scores ready to synthesise. The text becomes
 * statements, which the reader takes in order, collecting instruments, voice lines and sounds with
 * their parts; scores are made after everything has been read. An instrument may therefore be
 * defined below the sound that uses it, while a sound named by `like` must already stand above.
 * Settings are removed as they are read, so functions work on their own copies and check for
 * leftovers at the end. Errors gain the place of the innermost statement on their way out.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "pack/sound/Notation.h"

namespace velmora::pack {
namespace {

/// The `name=value` words of a statement. Each is taken once, so that what is left over is a mistake.
class Settings {
 public:
  void Set(const std::string& name, const std::string& value) { values[name] = value; }
  // Inserting keeps the entries that are already there, so a sound's own settings win over the
  // inherited ones.
  void FillFrom(const Settings& base) { values.insert(base.values.begin(), base.values.end()); }

  std::string Text(const std::string& name) {
    // Extracting takes the entry out of the map, which is what lets ExpectNoMore find misspelt
    // settings. A second read of the same name no longer finds it.
    auto entry = values.extract(name);
    return entry ? entry.mapped() : "";
  }

  double Number(const std::string& name, double fallback) {
    return values.contains(name) ? ReadNumber(Text(name)) : fallback;
  }

  /// The place of the value among `choices`; the first when it is not set.
  int Choice(const std::string& name, const std::vector<std::string>& choices) {
    if (!values.contains(name)) return 0;
    const auto choice = std::ranges::find(choices, Text(name));
    if (choice == choices.end()) throw std::runtime_error("there is no such " + name);
    // The index itself becomes the value, so the order of the choices at the call has meaning.
    return int(choice - choices.begin());
  }

  void ExpectNoMore() const {
    if (!values.empty()) throw std::runtime_error("there is no setting \"" + values.begin()->first + "\"");
  }

 private:
  std::map<std::string, std::string> values;
};

/// A line with its continuations: `keyword names... settings... : words...`.
struct Statement {
  std::string place;
  std::string text;
  std::string keyword;
  std::vector<std::string> names;
  Settings settings;
  std::vector<std::string> words;
};

// An error whose message already names a place. The separate type lets nested calls of At tell it
// from a plain error.
struct Mistake : std::runtime_error {
  using runtime_error::runtime_error;
};

/// Runs `work` and adds the statement's place to what it throws, unless that has a place already.
void At(const Statement& statement, const auto& work) {
  try {
    work();
  } catch (const Mistake&) {
    throw;
  } catch (const std::runtime_error& error) {
    throw Mistake(statement.place + ": " + error.what());
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

void TakeApart(Statement& statement) {
  // Without a colon this is npos, and the substr below then takes the whole text as the head.
  const size_t colon = statement.text.find(':');
  if (colon != std::string::npos) statement.words = Words(statement.text.substr(colon + 1));
  for (const std::string& word : Words(statement.text.substr(0, colon))) {
    // The first `=` divides name from value, so a value may itself contain one.
    if (const size_t equals = word.find('='); equals != std::string::npos) {
      statement.settings.Set(word.substr(0, equals), word.substr(equals + 1));
    } else if (statement.keyword.empty()) {
      statement.keyword = word;
    } else {
      statement.names.push_back(word);
    }
  }
}

std::vector<Statement> ReadStatements(const fs::path& file) {
  std::vector<Statement> statements;
  int number = 0;
  for (const std::string& line : Split(ReadFile(file), '\n')) {
    ++number;
    const std::vector<std::string> words = Words(line);
    // Skipped lines do not end a statement: a comment may stand between a line and its
    // continuation. They still count towards the line number.
    if (words.empty() || words.front().starts_with('#')) continue;
    // A line that begins with a separate `|` continues the statement before it. The mark stays in
    // the text, so among a part's words it also serves as a bar line.
    if (words.front() != "|" || statements.empty())
      statements.emplace_back().place = file.filename().string() + ":" + std::to_string(number);
    // The raw line is kept because this text later goes into the recipe. The newline separates its
    // last word from the next line's first.
    statements.back().text += line + '\n';
  }
  // Taking apart waits until all continuations have been joined.
  for (Statement& statement : statements) TakeApart(statement);
  return statements;
}

const std::string& OnlyName(const Statement& statement) {
  if (statement.names.size() != 1) throw std::runtime_error("\"" + statement.keyword + "\" takes one name");
  return statement.names.front();
}

Instrument MakeInstrument(Settings settings) {
  Instrument made;
  if (const std::string partials = settings.Text("partials"); !partials.empty()) {
    // The default partial must go, or it would sound along with the listed ones.
    made.partials.clear();
    for (const std::string& partial : Split(partials, ',')) {
      const std::vector<std::string> halves = Split(partial, '@');
      made.partials.push_back(
          {ReadNumber(halves.front()), halves.size() > 1 ? ReadNumber(halves.back()) : 1});
    }
  }
  made.vowels = settings.Text("vowels");
  // The synthesiser looks each vowel up in a table by its place in a list of these same letters,
  // so an unknown one must not get through.
  if (made.vowels.find_first_not_of("aeioum") != std::string::npos)
    throw std::runtime_error("the vowels are a, e, i, o, u and m");
  const std::pair<const char*, double*> numbers[] = {{"noise", &made.noise},     {"attack", &made.attack},
                                                     {"decay", &made.decay},     {"release", &made.release},
                                                     {"damping", &made.damping}, {"bend", &made.bend},
                                                     {"vibrato", &made.vibrato}};
  // The current value is the fallback, so the defaults in Instrument hold for what is not set.
  for (const auto& [name, value] : numbers) *value = settings.Number(name, *value);
  // The envelope divides by both of these times.
  if (made.attack <= 0 || made.release <= 0) throw std::runtime_error("attack and release must be above 0");
  settings.ExpectNoMore();
  return made;
}

/// Collects the statements of a file and of what it includes, then turns each sound into its score.
class Reader {
 public:
  explicit Reader(fs::path root) : root(std::move(root)) {}

  void Read(const fs::path& file) {
    // The path is noted before its statements are taken, so files that include each other do not
    // recurse forever, and one included twice under the same path is read once.
    if (!filesRead.insert(file).second) return;
    for (const Statement& statement : ReadStatements(file)) At(statement, [&] { Take(statement); });
  }

  SoundFile Finish() const {
    SoundFile made{{}, lines};
    for (const Sound& sound : sounds) {
      // A sound whose id begins with `_` gets no score, and so its settings and parts are not
      // checked on their own account. It can still serve as a base for `like`.
      if (!sound.id.starts_with('_')) At(sound.head, [&] { made.scores.push_back(MakeScore(sound)); });
    }
    return made;
  }

 private:
  struct Sound {
    std::string id;
    Statement head;
    std::vector<Statement> parts;
    std::vector<std::vector<double>> chords;
    std::string recipe;
  };

  struct NamedInstrument {
    Instrument instrument;
    std::string recipe;
  };

  void Take(const Statement& statement) {
    if (statement.keyword == "include") return Read(root / OnlyName(statement));
    if (statement.keyword == "lines") return lines.push_back({statement.names, statement.words});
    if (statement.keyword == "sound") return BeginSound(statement);
    if (statement.keyword == "instrument") {
      // A later definition of the same name replaces the earlier one, for sounds above it too,
      // since names are looked up in Finish.
      instruments[OnlyName(statement)] = {MakeInstrument(statement.settings), statement.text};
      return;
    }
    if (sounds.empty()) throw std::runtime_error("a part belongs under a sound");
    Sound& sound = sounds.back();
    // Chords and parts alike enter the recipe, as either changes how the sound comes out.
    sound.recipe += statement.text;
    if (statement.keyword != "chords") return sound.parts.push_back(statement);
    for (const std::string& word : statement.words) {
      if (word != "|") sound.chords.push_back(ReadChord(word));
    }
  }

  void BeginSound(Statement head) {
    Sound sound;
    // Reading `like` also removes it, so it neither counts as an unknown setting later nor passes
    // on to sounds based on this one.
    if (const std::string like = head.settings.Text("like"); !like.empty()) {
      const auto base = std::ranges::find(sounds, like, &Sound::id);
      if (base == sounds.end()) throw std::runtime_error("there is no sound \"" + like + "\" above");
      // The copy brings along parts, chords and recipe; what follows under the new sound is added
      // to them. The base's settings already include those of its own base, so chains work.
      sound = *base;
      head.settings.FillFrom(base->head.settings);
    }
    sound.id = OnlyName(head);
    sound.recipe += head.text;
    sound.head = std::move(head);
    sounds.push_back(std::move(sound));
  }

  Score MakeScore(const Sound& sound) const {
    Settings settings = sound.head.settings;
    Score score;
    score.id = sound.id;
    score.recipe = sound.recipe;
    score.type = settings.Choice("type", {"SFX", "Music", "Ambient", "Replica"});
    // Score::IsLoop compares with 1, so `Loop` has to stay in second place.
    score.mode = settings.Choice("mode", {"Single", "Loop", "Stretch"});
    score.volume = settings.Number("volume", score.volume);
    score.reverb = settings.Number("reverb", score.reverb);
    const Grid grid{settings.Number("step", Grid().step), settings.Number("swing", 0),
                    settings.Number("bar", 0), sound.chords};
    const double transpose = settings.Number("transpose", 0);
    const std::string soloist = settings.Text("instrument");
    // All settings of the head must have been read by now, as any that remain are reported as
    // unknown.
    settings.ExpectNoMore();

    // The sound is as long as its chords or its longest part, whichever is longer: 4 chords in
    // bars of 16 steps make 64, even if every part has 32.
    double steps = grid.bar * grid.chords.size();
    for (const Statement& part : sound.parts)
      At(part, [&] { steps = std::max(steps, CountSteps(part.words, grid)); });
    score.length = steps * grid.step;
    if (sound.parts.empty() || score.length <= 0) throw std::runtime_error("the sound is empty");

    for (const Statement& part : sound.parts) {
      At(part, [&] {
        // An `instrument` setting on the sound overrides the keyword of each part, so one melody
        // can be reused with another timbre through `like`.
        const std::string& name = soloist.empty() ? part.keyword : soloist;
        const auto named = instruments.find(name);
        if (named == instruments.end()) throw std::runtime_error("there is no instrument \"" + name + "\"");
        // The instrument's text is stored apart from the sound's, so without this a changed
        // instrument would leave the recipe the same.
        score.recipe += named->second.recipe;
        score.parts.push_back(
            MakePart(part, named->second.instrument, grid, transpose, score.IsLoop() ? steps : 0));
      });
    }
    return score;
  }

  /// The notes repeat until they fill `loopSteps`; with 0 they are played once.
  static Part MakePart(Statement source, const Instrument& instrument, const Grid& grid, double transpose,
                       double loopSteps) {
    Part part{instrument, std::clamp(source.settings.Number("pan", 0), -1.0, 1.0), {}};
    const double gain = source.settings.Number("gain", 1);
    // The part's transposition adds to the sound's, whereas its gain multiplies that of each note.
    transpose += source.settings.Number("transpose", 0);
    source.settings.ExpectNoMore();

    const double steps = CountSteps(source.words, grid);
    // This also keeps the division below from a zero and the loop after it from never ending.
    if (steps <= 0) throw std::runtime_error("the part is empty");
    // A part of 32 steps fills a loop of 64 in two rounds; one of 48 is refused, as its second
    // round would run past the end. With 0 the test passes.
    if (std::fmod(loopSteps, steps) != 0) throw std::runtime_error("the part does not fit the loop evenly");
    for (double first = 0; first < std::max(loopSteps, steps); first += steps) {
      // Notes are read anew for each round, because numbered notes may meet other chords at the
      // later steps.
      for (const Note& note : ReadNotes(source.words, grid, first)) {
        part.notes.push_back(
            {note.start, note.length, note.pitch + transpose, note.endPitch + transpose, note.gain * gain});
      }
    }
    return part;
  }

  fs::path root;
  std::set<fs::path> filesRead;
  std::map<std::string, NamedInstrument> instruments;
  std::vector<Sound> sounds;
  std::vector<VoiceLines> lines;
};

}  // namespace

SoundFile ReadSoundFile(const fs::path& file, const fs::path& root) {
  Reader reader(root);
  reader.Read(file);
  return reader.Finish();
}

}  // namespace velmora::pack
