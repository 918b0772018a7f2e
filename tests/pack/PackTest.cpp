/*
 * Runs the packer as a separate program on small source trees and looks at the archives and
 * messages it leaves. A test writes sources below assets, calls Pack, then looks into a bundle
 * with Entry or at a plain file with Read. The folder lives as long as the test, so a second Pack
 * meets the output of the first, and that is how the tests see what gets repacked. Bundles are zip
 * archives.
 */
#include <gmock/gmock.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string Svg(const std::string& body, const std::string& attributes = "viewBox='0 0 100 100'") {
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xi='http://www.w3.org/2001/XInclude' " + attributes +
         ">" + body + "</svg>";
}

/// Runs the real packer on a few sources in a folder of its own.
class PackTest : public testing::Test {
 protected:
  // The process id keeps test programs that run side by side apart. Tests within one program share
  // the folder's name, so the destructor has to clear it for the next.
  PackTest() : root(fs::temp_directory_path() / ("velmora-pack-" + std::to_string(getpid()))) {}
  ~PackTest() override { fs::remove_all(root); }

  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root / "assets" / path).parent_path());
    std::ofstream(root / "assets" / path) << text;
  }

  std::string Read(const std::string& path) {
    std::ifstream in(root / path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  bool Pack() {
    // After the cd, relative paths such as out land in the test's folder. The assignment keeps a
    // VELMORA_PACK_CACHE of the surrounding environment from reaching the packer. The errors file
    // is overwritten, so it tells of the last run.
    const std::string command =
        "cd '" + root.string() + "' && VELMORA_PACK_CACHE= '" VELMORA_PACK "' --out out 2>errors";
    return std::system(command.c_str()) == 0;
  }

  // A missing archive or entry gives empty text, just as an empty entry does. zip_stat tells the
  // unpacked size, so one read can fetch the entry.
  std::string Entry(const std::string& archive, const std::string& name) {
    zip_t* zip = zip_open((root / "out" / archive).c_str(), ZIP_RDONLY, nullptr);
    if (!zip) return "";
    std::string bytes;
    if (zip_stat_t stat; zip_stat(zip, name.c_str(), 0, &stat) == 0) {
      bytes.resize(stat.size);
      zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
      zip_fread(file, bytes.data(), bytes.size());
      zip_fclose(file);
    }
    zip_discard(zip);
    return bytes;
  }

  const fs::path root;
};

TEST_F(PackTest, TrimsSpritesAndListsEverythingInTheDatabases) {
  // At density 0.5 the 100 units become 50 pixels and the rectangle 5 x 10 pixels at (10, 20). One
  // pixel of margin on each side gives the 7 x 12 at (9, 19) expected below.
  Write("builtin/ui/dot.svg",
        Svg("<rect x='20' y='40' width='10' height='20'/>", "viewBox='0 0 100 100' data-density='0.5'"));
  Write("town/sky.svg", Svg("<rect width='900' height='900' fill='blue'/>", "width='900' height='900'"));
  Write("town/Effects/Burst.xml", "<node duration='1.5'/>");
  Write("town/cat.rig.xml", "<rig extends='_parts/animal.rig.xml'/>");
  Write("_parts/animal.rig.xml", "<rig/>");
  Write("_texts/a.tsv", "KEY\tEN\tRU\tJP\tCN\n# A remark\nyes\tYes\tДа\tはい\t是\r\n");
  ASSERT_TRUE(Pack()) << Read("errors");

  EXPECT_THAT(Entry("builtin", "index.xml"),
              HasSubstr(R"(width="7" height="12" left="9" top="19" fullWidth="50")"));
  EXPECT_THAT(Entry("bundles/town", "texture/0"), testing::StartsWith("\xFF\xD8"));  // A JPEG.
  // The parent rig lies outside the town folder but goes into town's bundle, because cat.rig.xml
  // extends it.
  EXPECT_EQ(Entry("bundles/town", "rig/_parts/animal"), "<rig/>");
  EXPECT_EQ(Entry("bundles/main", "text/localization"), "KEY\tEN\tRU\tJP\tCN\nyes\tYes\tДа\tはい\t是\n");
  EXPECT_THAT(Entry("builtin", "text/ResourceDatabase"), HasSubstr(R"("Path":"ui\\dot")"));
  EXPECT_THAT(Entry("bundles/main", "text/main_resource_database"),
              HasSubstr(R"("VisualEffects":[{"Id":"Burst")"));
}

TEST_F(PackTest, RepacksOnlyWhatAnIncludedFileReaches) {
  // a.sheet.svg reaches inner.svg through outer.svg, so the change below is two includes away from
  // bundle one, and bundle two has no link to it.
  Write("_parts/outer.svg", Svg("<xi:include href='_parts/inner.svg'/>"));
  Write("_parts/inner.svg", Svg("<circle r='50' fill='red'/>"));
  Write("one/deep/a.sheet.svg",
        Svg("<symbol id='a' viewBox='0 0 50 50'><xi:include href='_parts/outer.svg'/></symbol>"));
  Write("two/b.svg", Svg("<circle r='50'/>"));
  ASSERT_TRUE(Pack()) << Read("errors");
  const std::string one = Read("out/bundles/one"), manifest = Read("out/bundles/android");
  // The time of writing shows whether the file was touched, which equal bytes would not.
  const auto written = fs::last_write_time(root / "out/bundles/two");

  Write("_parts/inner.svg", Svg("<circle r='50' fill='green'/>"));
  ASSERT_TRUE(Pack());
  EXPECT_NE(Read("out/bundles/one"), one);
  EXPECT_NE(Read("out/bundles/android"), manifest);
  EXPECT_EQ(fs::last_write_time(root / "out/bundles/two"), written);

  // The same sources give the same bytes, or players would download everything after each build.
  Write("_parts/inner.svg", Svg("<circle r='50' fill='red'/>"));
  fs::remove_all(root / "build");
  ASSERT_TRUE(Pack());
  EXPECT_EQ(Read("out/bundles/android"), manifest);

  fs::remove_all(root / "assets/two");
  ASSERT_TRUE(Pack());
  EXPECT_FALSE(fs::exists(root / "out/bundles/two"));
}

TEST_F(PackTest, SynthesisesSoundsAndLendsTheirClipsToVoicedTexts) {
  Write("_band.sounds", "instrument bell decay=0.5 release=2\n");
  // Two bars of two steps at 0.25 seconds last one second, or 44100 samples at 44.1 kHz. The
  // bell's release of 2 would ring on past that.
  Write("main/a.sounds",
        "include _band.sounds\n"
        "sound tune type=Music mode=Loop volume=0.5 step=0.25 bar=2 reverb=0.5\n"
        "  chords: C4+E4 | G3+B3\n"
        "  bell: 1 2\n"
        "sound hum like=tune type=Replica mode=Single transpose=12\n"
        "lines talk/ann_*: hum\n");
  Write("_texts/talk.tsv", "ann_hello\t1\t1\t1\t1\nbea_hello\t1\t1\t1\t1\n");
  ASSERT_TRUE(Pack()) << Read("errors");

  // However long its notes ring, a loop lasts exactly its bars. The last page tells the number of samples.
  const std::string tune = Entry("bundles/main", "sound/tune");
  ASSERT_THAT(tune, testing::StartsWith("OggS"));
  std::int64_t samples = 0;
  // An Ogg page header keeps its position, a 64-bit little-endian count, from byte 6 on. Copying
  // it straight into an integer needs a little-endian machine.
  tune.copy(reinterpret_cast<char*>(&samples), sizeof samples, tune.rfind("OggS") + 6);
  EXPECT_EQ(samples, 44100);

  const std::string database = Entry("bundles/main", "text/main_resource_database");
  EXPECT_THAT(database, HasSubstr(R"("Id":"ann_hello","Path":"hum")"));
  EXPECT_THAT(database, HasSubstr(R"("PlayMode":0,"SoundType":3)"));
  EXPECT_THAT(database, testing::Not(HasSubstr("bea_hello")));

  // The change is in the included file alone, so the packer has to follow include lines to notice
  // it.
  Write("_band.sounds", "instrument bell decay=0.1\n");
  ASSERT_TRUE(Pack());
  EXPECT_NE(Entry("bundles/main", "sound/tune"), tune);
}

TEST_F(PackTest, NamesTheLineOfAMistakeInASound) {
  const std::pair<std::string, std::string> cases[] = {
      {"sound a\nbell: H4", "a.sounds:3: \"H4\" is not a note"},
      {"sound a\nhorn: C4", "a.sounds:3: there is no instrument"},
      {"sound a volme=1\nbell: C4", "a.sounds:2: there is no setting"},
      {"sound a bar=2\nbell: C4*2\n| C4 | C4", "a.sounds:3: bar 2 has the wrong length"},
      {"sound a mode=Loop\nbell: C4*3\nbell: C4*2", "a.sounds:4: the part does not fit"},
      {"sound a bar=1\nchords: C4\nbell: 2", "a.sounds:4: the chord has no note 2"}};
  for (const auto& [text, error] : cases) {
    Write("main/a.sounds", "instrument bell\n" + text);
    EXPECT_FALSE(Pack());
    EXPECT_THAT(Read("errors"), HasSubstr(error));
  }
}

TEST_F(PackTest, NamesTheFileOfEveryMistakeOnEveryRun) {
  Write("builtin/twin.svg", Svg(""));
  Write("main/twin.xml", "<node/>");
  Write("main/torn.svg", "<svg>\n<g></svg>");
  Write("main/lost.svg", Svg("<use href='_parts/gone.svg#x'/>"));
  Write("main/huge.svg", Svg("", "viewBox='0 0 9000 10'"));
  Write("_texts/a.tsv", "one\t1\t1\t1\t1\ntwo\t2\t2\t\t2\none\t1\t1\t1\t1\n");
  // The second run has to complain again: a source that failed must not be remembered as done.
  for (int run = 0; run < 2; ++run) {
    EXPECT_FALSE(Pack());
    for (const char* error : {"twin.xml: error: the id \"twin\"", "torn.svg: error: line 2",
                              "lost.svg: error:", "huge.svg: error:", "a.tsv:2: error: \"two\" lacks its JP",
                              "a.tsv:3: error: the text key"}) {
      EXPECT_THAT(Read("errors"), HasSubstr(error));
    }
  }
}

}  // namespace
}  // namespace velmora
