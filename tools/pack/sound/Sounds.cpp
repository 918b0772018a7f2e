/*
 * Adds the sounds of one source to the catalog. Each score whose id can be claimed yields a record
 * and an asset; the asset carries a function that synthesises and encodes the clip through the
 * workshop's cache. Voice lines are handled after the scores: they add further records under the
 * text keys that match, which refer to the same clips by path instead of making new ones.
 */
#include <fnmatch.h>

#include <algorithm>

#include "pack/Steps.h"
#include "pack/sound/Synthesiser.h"

namespace velmora::pack {
namespace {

/// Raise it when the same score comes to sound different.
constexpr std::string_view SYNTHESISER_VERSION = "sound 1\n";

Record RecordOf(const Score& score, const Source& source) {
  Record record{score.id, JoinPath(source.folder, score.id), RecordType::Sound};
  record.fields = {{"Volume", score.volume}, {"SoundType", score.type}, {"PlayMode", score.mode}};
  return record;
}

/// Gives the text keys that fit a record each. The records share the few clips, taking them in turn.
void AddVoiceLines(Catalog& catalog, const Source& source, const SoundFile& file, const VoiceLines& lines) {
  std::vector<Record> takes;
  for (const std::string& id : lines.sounds) {
    const auto score = std::ranges::find(file.scores, id, &Score::id);
    if (score == file.scores.end())
      throw std::runtime_error("there is no sound \"" + id + "\" to voice lines");
    takes.push_back(RecordOf(*score, source));
  }
  if (takes.empty()) throw std::runtime_error("\"lines\" names no sounds");

  size_t turn = 0;
  for (const auto& [key, table] : catalog.textKeys) {
    // The name is the table's file name without its extension, then the key: `quest/intro` for key
    // `intro` in `quest.json`. With flags of 0, a `*` in the pattern also matches the slash.
    const std::string name = table.stem() / key;
    const auto fits = [&](const std::string& pattern) {
      return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    };
    // The patterns are tried first, so that a key that does not fit is not claimed.
    if (std::ranges::none_of(lines.patterns, fits) || !catalog.Claim(key, source.file)) continue;
    // The turn moves on just for keys that get a record, which keeps the clips evenly spread. The
    // copy keeps the clip's path and settings; its id alone changes.
    catalog.packages[source.package].records.emplace_back(takes[turn++ % takes.size()]).id = key;
  }
}

}  // namespace

void AddSounds(Catalog& catalog, const Source& source) {
  const SoundFile file = ReadSoundFile(source.file, catalog.root);
  Package& package = catalog.packages[source.package];
  for (const Score& score : file.scores) {
    if (!catalog.Claim(score.id, source.file)) continue;
    const Record& record = package.records.emplace_back(RecordOf(score, source));
    // The recipe holds the text behind the score, so an edit there gives a new key, while a change
    // to the synthesis needs a new version.
    const std::string key = Digest(std::string(SYNTHESISER_VERSION) + score.recipe);
    // The key and score are captured by value because the function outlives this round of the
    // loop. The workshop is held by reference, so the catalog must outlive the asset.
    const auto make = [&workshop = catalog.workshop, key, score] {
      return workshop.Cached(key, [&] { return Encode(Synthesise(score)); });
    };
    package.assets.push_back({"sound", record.path, source.file.string() + ": " + score.id, key, make});
  }
  for (const VoiceLines& lines : file.lines) AddVoiceLines(catalog, source, file, lines);
}

}  // namespace velmora::pack
