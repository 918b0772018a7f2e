// What comes in a downloaded bundle: the archive itself, and its templates, rigs and text tables.

#include "app/wiring/Wiring.h"
#include "core/localization/TextTable.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Format.h"
#include "engine/base/Utf8.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/ZipArchive.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/TextLayout.h"
#include "fuzz/Target.h"
#include "packages/TestPackage.h"

namespace velmora::fuzz {
namespace {

std::filesystem::path BundleFolder() { return Engine::Current().options.assetFolder / "bundles"; }

// The list of bundles is itself a text inside a package, the file "android".
std::string Manifest() {
  return Package::FromFile(BundleFolder() / "android")->Load<TextAsset>("assetbundlemanifest")->text;
}

// value() throws if the list can't be read, so a target doesn't start with its bundles silently
// left out.
std::vector<std::filesystem::path> BundleFiles() {
  const BundleManifest manifest = BundleManifest::Parse(Manifest()).value();
  std::vector<std::filesystem::path> files;
  for (const auto& [name, hash] : manifest.hashes) files.push_back(BundleFolder() / name);
  return files;
}

/// A target that has the real bundles at hand, and a scene to show its inputs in.
class AssetTarget : public Target {
 protected:
  // Runs after the members below are set up, so the stage already exists, and before the
  // constructor of a derived target.
  AssetTarget() {
    for (const auto& file : BundleFiles()) Resources::Mount(bundles.emplace_back(Package::FromFile(file)));
  }

  // Kind needs a "text" member. Goes through whatever packages are mounted and uses each asset
  // without a check for null, as these are the real ones and not inputs.
  template <class Kind>
  static std::vector<std::string> AllTexts() {
    std::vector<std::string> texts;
    for (const auto& package : Resources::Packages()) {
      for (const std::string& path : package->Paths<Kind>()) texts.push_back(package->Load<Kind>(path)->text);
    }
    return texts;
  }

  // Moves the scene on first, so that the frame is built from its state after that time.
  void DrawFrame(float seconds) {
    Engine::Current().Step(seconds);
    frames.Build(540, 960);
  }

  // The extra step runs with the stage already empty, so that what the engine puts off until its
  // next step is done before another input comes.
  void ClearStage() {
    stage->DestroyChildren();
    Engine::Current().Step();
  }

  // One node for the target's whole life, shared by its inputs, which is why each run has to clear
  // it. The scene must exist before the target is made.
  const Ref<Node> stage = Scene::Current().Canvas().AddChild("Stage");

 private:
  std::vector<std::shared_ptr<Package>> bundles;
  FrameBuilder frames;
};

/// A checksum stops nearly every changed archive at the door. So an input may also be the files of one, each
/// after a line with its name, and is then packed here.
class Bundles : public Target {
 public:
  // Gives three forms of input: a manifest, one small whole archive, and the real packages as
  // marked files.
  std::vector<std::string> Seeds() override {
    std::vector<std::string> seeds = {Manifest(),
                                      TestPackage("small").Text("a", "b").Sound("c", 0.01f).Bytes()};
    std::vector<std::filesystem::path> files = BundleFiles();
    files.push_back(Engine::Current().options.assetFolder / "builtin");
    for (const auto& file : files) seeds.push_back(Abridged(file));
    return seeds;
  }

  // The same bytes are tried as a manifest first and then as a package. The manifest is parsed
  // outside Attempt, so an exception from it would leave this method.
  void Run(std::string_view input) override {
    BundleManifest::Parse(std::string(input));
    std::shared_ptr<Package> package;
    Attempt([&] {
      package = Package::FromBytes(input.starts_with(FILE_MARK) ? Packed(input) : std::string(input));
      package->Verify();
    });
    // The package is assigned before Verify is called, so one that fails the check is still read
    // below. It is null only if it couldn't be opened at all.
    if (!package) return;
    // Sprites can share a texture, and each texture is decoded once. It is entered before
    // decoding, so one that throws isn't tried again for the next sprite.
    std::set<TexturePtr> textures;
    LoadAll<Sprite>(*package, [&](const Sprite& sprite) {
      if (textures.insert(sprite.texture).second) sprite.texture->decode();
    });
    LoadAll<AudioClip>(*package, [](const AudioClip& clip) { clip.Length(); });
    // For these kinds loading is the whole trial, so there is nothing to do with the result.
    LoadAll<SpriteAtlas>(*package, [](const Asset&) {});
    LoadAll<TextAsset>(*package, [](const Asset&) {});
    LoadAll<TemplateAsset>(*package, [](const Asset&) {});
    LoadAll<RigAsset>(*package, [](const Asset&) {});
    package->ReleaseUnused();
  }

 private:
  // Starts with a line break, so an input in this form does too. The same mark inside a file's
  // bytes would split that file in two.
  static constexpr std::string_view FILE_MARK = "\n@@ ";
  static constexpr size_t KEPT_BYTES = 3000;

  /// A damaged package throws, whichever part of it is read.
  static void Attempt(const std::function<void()>& read) {
    // Swallows only standard exceptions; anything else still gets out.
    try {
      read();
    } catch (const std::exception&) {
    }
  }

  template <class Kind>
  static void LoadAll(Package& package, const std::function<void(const Kind&)>& use) {
    // Each asset has its own Attempt, so one that is damaged doesn't keep the rest from being
    // loaded.
    for (const std::string& path : package.Paths<Kind>()) {
      Attempt([&] {
        if (const auto asset = package.Load<Kind>(path)) use(*asset);
      });
    }
  }

  /// The start of its smallest picture and first sound, and an index of a few entries of each kind.
  static std::string Abridged(const std::filesystem::path& file) {
    constexpr int KEPT_OF_A_KIND = 4;
    const ZipArchive archive(file);
    // The form that Packed takes apart: the bytes "xy" named "a" become the mark, "a", a line
    // break and "xy".
    const auto entry = [](const std::string& name, const std::string& bytes) {
      return std::string(FILE_MARK) + name + "\n" + bytes;
    };

    std::string index;
    // Counts by a line's first word, such as "<texture", and includes the entries that are left
    // out of the index.
    std::map<std::string, int> seen;
    std::istringstream lines(archive.Read("index.xml"));
    for (std::string line, tag; std::getline(lines, line);) {
      std::istringstream(line) >> tag;
      // Lines that don't close themselves are kept, so the nesting stays whole, and they aren't
      // counted. Of six "<texture" entries, four stay in the index but the count is 6.
      if (!line.ends_with("/>") || ++seen[tag] <= KEPT_OF_A_KIND) index += line + "\n";
    }
    std::string files = entry("index.xml", index);
    std::string smallest;
    // Needs the full count, since the smallest picture may be one whose entry was dropped. With no
    // textures the count is 0 and nothing is read.
    for (int number = 0; number < seen["<texture"]; ++number) {
      const std::string texture = archive.Read("texture/" + ToText(number));
      if (smallest.empty() || texture.size() < smallest.size()) smallest = texture;
    }
    // Filed as number 0 whatever its own number was, and cut short if it is longer than the limit.
    files += entry("texture/0", smallest.substr(0, KEPT_BYTES));
    // The archive gives raw bytes by name and the package knows the sounds' paths, so the file is
    // opened both ways.
    if (const auto sounds = Package::FromFile(file)->Paths<AudioClip>(); !sounds.empty()) {
      const std::string name = "sound/" + sounds.front();
      files += entry(name, archive.Read(name).substr(0, KEPT_BYTES));
    }
    return files;
  }

  static std::string Packed(std::string_view input) {
    std::map<std::string, std::string> files;
    // The input begins with the mark, so the first part is empty; having no line break, it is
    // skipped, as is any other part without one. If a name comes twice, the later file wins.
    for (const auto part : std::views::split(input, FILE_MARK)) {
      const std::string_view file(part.begin(), part.end());
      const size_t nameEnd = file.find('\n');
      if (nameEnd != file.npos) files[std::string(file.substr(0, nameEnd))] = file.substr(nameEnd + 1);
    }
    return ZipOf(files);
  }
};

class Templates : public AssetTarget {
 public:
  // The base class has mounted the bundles by now, and the wiring is done once for all inputs.
  Templates() {
    for (const auto wire : {WireFoundation, WireMatch3, WireMap, WireDialog, WireGirls, WireEvents}) wire();
  }

  std::vector<std::string> Seeds() override { return AllTexts<TemplateAsset>(); }

  void Run(std::string_view input) override {
    // Only a TemplateError from Define counts as a refusal. Once a template is accepted, an
    // exception while it is built or drawn leaves this method.
    try {
      Service<TemplateLibrary>().Define(NAME, input);
    } catch (const TemplateError&) {
      return;
    }
    Instantiate(NAME, *stage);
    DrawFrame(0.1f);
    ClearStage();
  }

 private:
  // One name for every input, so the library doesn't gain another with each.
  static constexpr char NAME[] = "Fuzzed";
};

class Rigs : public AssetTarget {
 public:
  std::vector<std::string> Seeds() override { return AllTexts<RigAsset>(); }

  void Run(std::string_view input) override {
    RigPtr rig;
    // A runtime_error from the parser means a refused rig; what is thrown after that isn't caught
    // here.
    try {
      rig = Rig::Parse("fuzzed", input);
    } catch (const std::runtime_error&) {
      return;
    }
    SkeletonView& view = stage->AddChild("Rig").Add<SkeletonView>(rig);
    // A rig may have no skins, and begin() could not be read then.
    if (!rig->skins.empty()) view.Restart(rig->skins.begin()->first);
    int played = 0;
    for (const auto& [name, animation] : rig->animations) {
      // Goes round the tracks, so animations on different tracks run together, and once the tracks
      // are used up the next one starts again at track 0.
      const int track = played++ % AnimationState::TRACK_COUNT;
      view.State().SetAnimation(track, name, false);
      view.State().AddAnimation(track, name, true);
      // One short step and two long ones, 10.1 seconds in all, with the pose worked out after each
      // and not just at the end.
      for (const float seconds : {0.1f, 5.f, 5.f}) {
        view.State().Update(seconds);
        view.State().Apply(view.GetSkeleton());
      }
    }
    DrawFrame(0.1f);
    ClearStage();
  }
};

/// Each text goes the whole way to the screen: looked up, filled in, and broken into lines.
class Texts : public AssetTarget {
 public:
  std::vector<std::string> Seeds() override {
    constexpr int ROWS_IN_A_SEED = 8;
    std::vector<std::string> seeds;
    for (const std::string& table : AllTexts<TextAsset>()) {
      std::istringstream lines(table);
      std::string header;
      // A text whose first line has no tab isn't taken for a table and gives no seeds.
      if (!std::getline(lines, header) || header.find('\t') == header.npos) continue;
      int rows = 0;
      for (std::string row; std::getline(lines, row);) {
        // Each seed repeats the header, so it is a table by itself: 20 rows give seeds of 8, 8 and
        // 4. Row 0 always opens one, so back() has something to add to.
        if (rows++ % ROWS_IN_A_SEED == 0) seeds.push_back(header + "\n");
        seeds.back() += row + "\n";
      }
    }
    return seeds;
  }

  void Run(std::string_view input) override {
    TextTable table(input);
    // Merging the table with its own source covers the case where the keys are already there.
    table.Merge(input);
    std::istringstream lines{std::string(input)};
    for (std::string line; std::getline(lines, line);) {
      for (int language = 0; language < TextTable::LANGUAGE_COUNT; ++language) {
        // Keys come from the input's own lines, the header included. A line without a tab is used
        // whole, since substr takes npos as "to the end".
        const std::string key = line.substr(0, line.find('\t'));
        if (const std::string* text = table.Find(key, LocalizationLanguage(language))) Show(*text);
      }
    }
  }

 private:
  static void Show(const std::string& text) {
    // The text is itself the format, so a damaged placeholder is met here. The arguments are a
    // whole number, a fraction and a word, and they are put in before the change to capitals,
    // which therefore covers them too.
    TextLayout(utf8::ToUpper(Format(text, 7, 0.5f, "Marina"))).Arrange({}, {{0, 0}, {300, 100}});
  }
};

}  // namespace

// The classes above are local to this file, so other code gets its targets through these four.
// Making any but the first mounts the bundles at once.
std::unique_ptr<Target> MakeBundles() { return std::make_unique<Bundles>(); }
std::unique_ptr<Target> MakeTemplates() { return std::make_unique<Templates>(); }
std::unique_ptr<Target> MakeRigs() { return std::make_unique<Rigs>(); }
std::unique_ptr<Target> MakeTexts() { return std::make_unique<Texts>(); }

}  // namespace velmora::fuzz
