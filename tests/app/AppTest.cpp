/*
 * Checks what happens before play begins: how versions are compared, how the command line becomes
 * settings for the engine and the game, and how the game fails when assets are missing. The first
 * two parts work on plain values. The last starts a real engine on a temporary folder and needs
 * the `data` folder beside the test program.
 */
#include <gmock/gmock.h>

#include "app/CommandLine.h"
#include "app/boot/ClientVersion.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

// By number 10 beats 9, though as text "1.10.0" would sort before "1.9.5". "2.0" against "1.5.5"
// is settled by the first part, so the missing third does not matter. "1.2" against "1.2.0" is
// equal until one side runs out, and the expected answer is an empty optional, which equals
// neither true nor false.
TEST(ClientVersion, IsComparedByNumbersAndOnlyAsFarAsNeeded) {
  const struct {
    const char* version;
    const char* required;
    std::optional<bool> passes;
  } cases[] = {{"1.10.0", "1.9.5", true}, {"2.0.0", "1.99.99", true}, {"1.2.3", "1.2.3", true},
               {"1.2.3", "1.2.4", false}, {"1.2.x", "1.2.0", true},   {"2.0", "1.5.5", true},
               {"1.9.9", "2", false},     {"1.2", "1.2.0", {}},       {"1.2.3", "", {}}};
  for (const auto& [version, required, passes] : cases) {
    EXPECT_EQ(IsVersionAtLeast(version, required), passes) << version << " against " << required;
  }
}

CommandLine Parse(const std::vector<const char*>& arguments) { return CommandLine::Parse(arguments); }

TEST(CommandLine, ASampleSaveLeavesThePlayersFilesAlone) {
  const CommandLine own = Parse({"--data-dir", "home"});
  EXPECT_EQ(own.ForEngine().dataFolder, "home");
  EXPECT_EQ(own.ForGame().server.SavePath.parent_path(), "home");

  // The same `--data-dir` is given again, yet both paths must now be empty: the sample save
  // overrides the folder.
  const CommandLine sample = Parse({"--data-dir", "home", "--sample-save", "events"});
  EXPECT_EQ(sample.ForGame().server.SampleSaveName, "events");
  EXPECT_TRUE(sample.ForEngine().dataFolder.empty());
  EXPECT_TRUE(sample.ForGame().server.SavePath.empty());
}

TEST(CommandLine, RefusesWhatItCannotFollow) {
  // In order: an unknown option, a missing value, an empty value, a host without its scheme, and a
  // host together with a sample save.
  const std::vector<const char*> cases[] = {
      {"--fast"},
      {"--data-dir"},
      {"--data-dir", ""},
      {"--config-host", "example.org"},
      {"--config-host", "https://example.org", "--sample-save", "events"}};
  for (const auto& arguments : cases)
    EXPECT_THROW(Parse(arguments), std::invalid_argument) << arguments.back();
}

TEST(Game, RefusesToStartWhenPartOfItsAssetsIsMissing) {
  // Found through the running program, so the test does not depend on the working directory.
  // `/proc/self/exe` exists on Linux.
  const std::filesystem::path shipped =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
  // Each case links more parts than the one before, so the start gets further and stops at a later
  // problem.
  const struct {
    std::vector<const char*> present;
    const char* problem;
  } cases[] = {{{}, "Cannot load the game's assets"},
               {{"builtin"}, "Cannot open the font"},
               {{"builtin", "fonts", "content"}, "Cannot find the game's bundles"}};
  for (const auto& [present, problem] : cases) {
    const TempFolder folder;
    for (const char* part : present) std::filesystem::create_symlink(shipped / part, folder.path / part);
    // Built outside the `try`, so only an error from `Game` can satisfy the test. Being declared
    // after `folder`, the engine is destroyed before its assets are.
    const Engine engine({.assetFolder = folder.path});
    try {
      Game game({});
      // Reached only if the constructor returns. It records a failure without throwing, so the
      // handler below cannot hide it.
      ADD_FAILURE() << "It started with only " << present.size() << " parts";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(problem));
    }
  }
}

}  // namespace
}  // namespace velmora
