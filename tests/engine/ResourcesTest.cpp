/*
 * Checks how assets are found, shared and released, and how bundles travel from a test server
 * through BundleRequest into BundleCache and back. Most tests describe packages, serve their
 * bytes, call Start and fetch by name and hash; TakeRequests then tells a download from a cache
 * hit. Cache writes go on in the background, so a test calls WaitForWrites before it looks at the
 * files. Hooks with a pair of semaphores hold the disk up at a chosen moment, which makes the
 * order of threads repeatable.
 */
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <semaphore>

#include "engine/platform/Files.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/BundleRequest.h"
#include "engine/resources/SpriteAtlas.h"
#include "packages/PackageBench.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ResourcesTest : public testing::Test, public PackageBench {
 protected:
  // Runs a request to its end, whether it succeeds or fails. It must not be done on creation, not
  // even when the cache has the bundle, so callers can count on the result coming later. The
  // expectations do not stop the test, which is why callers check Bundle() or Error() themselves.
  BundleRequest Fetch(const std::string& name, const Hash128& hash) {
    BundleRequest request(UrlOf(name), name, hash);
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(RunUntil([&] { return request.IsDone(); }));
    return request;
  }
};

TEST_F(ResourcesTest, FindsAssetsByPathAndKindAndInBundlesWhileTheyAreHeld) {
  builtIn.Text("Tables/prices", "12").Add("rig", "_parts/figure", "<rig/>");
  Start();
  EXPECT_EQ(Resources::Load<TextAsset>("Tables\\prices")->text, "12");
  // Load wants the whole path and the right kind; the bare file name is not enough.
  EXPECT_FALSE(Resources::Load<TextAsset>("prices"));
  EXPECT_FALSE(Resources::Load<TemplateAsset>("Tables/prices"));
  EXPECT_TRUE(Resources::Find<RigAsset>("_parts/figure.rig.xml"));

  auto bundle = Package::FromBytes(TestPackage("town").Atlas("Map/atlas", {"pier"}).Bytes());
  Resources::Mount(bundle);
  EXPECT_TRUE(Resources::Find<Sprite>("pier"));
  // Load does not look into mounted bundles, even when given the full path there; Find does.
  EXPECT_FALSE(Resources::Load<Sprite>("Map/pier"));
  // Mounting does not keep a bundle alive: once its last holder lets go, its assets can no longer
  // be found.
  bundle.reset();
  EXPECT_FALSE(Resources::Find<Sprite>("pier"));
}

// The built-in assets come first, then the bundles in the order in which they were mounted, past those that
// nobody holds any more; a long name or a path with backslashes is found in a bundle as well.
TEST_F(ResourcesTest, FindLooksAtTheBuiltInAssetsAndThenAtEachHeldBundleInTurn) {
  builtIn.Atlas("Ui/atlas", {"frame"}).Text("Tables/prices", "built in");
  Start();
  // Mounted before "first" and holding the same long path, so it would win the lookup below if
  // dropped bundles were not passed over.
  auto gone =
      Package::FromBytes(TestPackage("gone").Text("Tables/a_name_too_long_to_be_kept_short", "gone").Bytes());
  auto first =
      Package::FromBytes(TestPackage("first")
                             .Atlas("Town/atlas", {"frame", "a_sprite_with_a_name_too_long_to_be_short"})
                             .Text("Tables/prices", "first")
                             .Text("Tables/a_name_too_long_to_be_kept_short", "first")
                             .Bytes());
  auto second = Package::FromBytes(TestPackage("second").Text("Tables/only_here", "second").Bytes());
  Resources::Mount(gone);
  Resources::Mount(first);
  Resources::Mount(second);
  gone.reset();

  // Both the built-in atlas and "first" have a "frame"; comparing pointers shows which one was
  // given.
  EXPECT_EQ(Resources::Find<Sprite>("frame"), Resources::Load<Sprite>("Ui/frame"));
  EXPECT_EQ(Resources::Find<Sprite>("a_sprite_with_a_name_too_long_to_be_short"),
            first->Load<Sprite>("Town/a_sprite_with_a_name_too_long_to_be_short"));
  EXPECT_EQ(Resources::Find<TextAsset>("Tables/prices")->text, "built in");
  EXPECT_EQ(Resources::Find<TextAsset>("Tables\\a_name_too_long_to_be_kept_short.json")->text, "first");
  EXPECT_EQ(Resources::Find<TextAsset>("Tables/only_here")->text, "second");
  EXPECT_FALSE(Resources::Find<RigAsset>("Tables/only_here"));
}

TEST_F(ResourcesTest, ReleasesOnlyWhatNobodyHolds) {
  builtIn.Atlas("atlas", {"kept", "dropped"});
  Start();
  SpritePtr kept = Resources::Load<SpriteAtlas>("atlas")->GetSprite("kept");
  // Weak pointers watch the sprite and the texture without keeping them alive, so they show what
  // ReleaseUnused really frees.
  const std::weak_ptr dropped = Resources::Load<Sprite>("dropped");
  const std::weak_ptr texture = kept->texture;
  Resources::ReleaseUnused();
  EXPECT_TRUE(dropped.expired());
  // The held sprite is still the shared one: loading it again gives the same object, not a second
  // copy.
  EXPECT_EQ(Resources::Load<Sprite>("kept"), kept);

  kept.reset();
  Resources::ReleaseUnused();
  EXPECT_TRUE(texture.expired());
}

TEST_F(ResourcesTest, CachesADownloadAndFetchesADamagedCopyAgainInItsPlace) {
  const std::string bytes = TestPackage("town").Text("name", "Velmora").Bytes();
  std::string garbled = bytes;
  // Flips bits between a third and half of the way through, so the length stays right and only a
  // check of the contents can notice.
  for (std::size_t at = garbled.size() / 3; at < garbled.size() / 2; ++at) garbled[at] ^= 0x5a;
  // Nothing at all, half a file, garbled contents, a well-formed bundle of another name, and a
  // marker: "folder" is not written but makes a directory take the file's place.
  const std::string damages[] = {"", bytes.substr(0, bytes.size() / 2), garbled,
                                 TestPackage("island").Text("name", "Velmora").Bytes(), "folder"};
  Serve("town", bytes);
  Start();
  // A bundle with its hash, and one whose hash nobody knows, as the manifest's own.
  for (const Hash128& hash : {Hash128::Of(bytes), Hash128()}) {
    ASSERT_TRUE(Fetch("town", hash).Bundle());
    // The write runs behind the fetch; without this wait the second fetch might come before the
    // file is there, and the single request expected below would not be certain.
    BundleCache::WaitForWrites();
    ASSERT_TRUE(Fetch("town", hash).Bundle());
    EXPECT_THAT(TakeRequests(), ElementsAre("town"));
    EXPECT_THAT(BundleCache::CachedVersions("town"), ElementsAre(hash));

    const std::filesystem::path cached = BundleCache::FileOf("town", hash);
    for (const std::string& damage : damages) {
      SCOPED_TRACE(damage.size());
      if (damage == "folder") {
        std::filesystem::remove(cached);
        // The folder has something in it, so removing it as if it were a plain file or an empty
        // folder fails.
        std::filesystem::create_directories(cached / "inside");
      } else {
        WriteFileAtomically(cached, damage);
      }
      const auto bundle = Fetch("town", hash).Bundle();
      ASSERT_TRUE(bundle);
      EXPECT_EQ(bundle->Load<TextAsset>("name")->text, "Velmora");
      EXPECT_THAT(TakeRequests(), ElementsAre("town"));
      BundleCache::WaitForWrites();
      EXPECT_EQ(ReadFile(cached), bytes) << "The next start finds a sound copy";
    }
    // The next hash must start from an empty cache, or its first fetch would find this version
    // listed beside its own.
    BundleCache::ClearAllCachedVersions("town");
  }
}

TEST_F(ResourcesTest, ABundleThatCannotBeWrittenWholeIsUsedAndLeavesNothingBehind) {
  const std::string bytes = TestPackage("town").Text("name", "Velmora").Bytes();
  const Hash128 hash = Hash128::Of(bytes);
  Serve("town", bytes);
  Start();
  // The disk fills up halfway through the file.
  rlimit unlimited{};
  getrlimit(RLIMIT_FSIZE, &unlimited);
  // Only the soft limit is lowered. The hard one stays as it was, since an ordinary process could
  // not raise it again afterwards.
  const rlimit half{bytes.size() / 2, unlimited.rlim_max};
  // By default this signal ends the process; ignored, it lets the write that passes the limit fail
  // with an error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &half);
  const auto bundle = Fetch("town", hash).Bundle();
  BundleCache::WaitForWrites();
  // The limit holds for the whole process, so it is lifted only after the background write has
  // ended, and before the first ASSERT that could leave the test early.
  setrlimit(RLIMIT_FSIZE, &unlimited);
  std::signal(SIGXFSZ, previous);

  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Load<TextAsset>("name")->text, "Velmora");
  const std::filesystem::path versions = BundleCache::FileOf("town", hash).parent_path();
  EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(versions)), 0) << "No half file";
  ASSERT_TRUE(Fetch("town", hash).Bundle());
  BundleCache::WaitForWrites();
  // The failed write left nothing to reuse, so the second fetch had to download again.
  EXPECT_THAT(TakeRequests(), ElementsAre("town", "town"));
  EXPECT_THAT(BundleCache::CachedVersions("town"), ElementsAre(hash));
}

// The disk holds the write up until the test lets it go: the bundle is in use meanwhile, and the engine,
// ending while the write is still held, waits for it, so that the next start finds the bundle whole.
TEST_F(ResourcesTest, ADownloadIsUsedBeforeItIsWrittenAndTheEngineEndsOnlyOnceItIs) {
  const std::string bytes = TestPackage("town").Text("name", "Velmora").Bytes();
  const Hash128 hash = Hash128::Of(bytes);
  Serve("town", bytes);
  Start();
  // The writer releases `reached` when it arrives at the disk and then waits for `go`. The time
  // limits on both sides turn a missed signal into a failure instead of a hang.
  std::binary_semaphore reached(0), go(0);
  // Atomic because the writer's thread sets it while the test's thread reads it.
  std::atomic<bool> isHeld = false;
  // However it goes, no write stays held after the test.
  BundleCache::SetBeforeEachWrite([&] {
    isHeld = true;
    reached.release();
    (void)go.try_acquire_for(std::chrono::seconds(10));
    isHeld = false;
  });
  const auto bundle = Fetch("town", hash).Bundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Load<TextAsset>("name")->text, "Velmora");
  ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(10))) << "Nothing was written";
  EXPECT_TRUE(isHeld) << "The download waited for the disk";
  // A version counts as cached only once its write is complete.
  EXPECT_THAT(BundleCache::CachedVersions("town"), IsEmpty());

  // It ends before the writes, the newer service.
  struct LetsGo {
    std::binary_semaphore& go;
    // Runs while the engine is shutting down, which lets the write go on at just the moment when
    // the cache has to wait for it.
    ~LetsGo() { go.release(); }
  };
  Provide(std::make_shared<LetsGo>(go));
  // Ends the running engine before the next one begins. If it did not wait for the write, the file
  // read below could be missing or incomplete.
  Start();
  EXPECT_EQ(ReadFile(BundleCache::FileOf("town", hash)), bytes);
  EXPECT_EQ(std::ranges::distance(
                std::filesystem::directory_iterator(BundleCache::FileOf("town", hash).parent_path())),
            1)
      << "No draft left";
  EXPECT_THAT(TakeRequests(), ElementsAre("town"));
}

// Clearing a bundle's versions takes the one still being written as well, without waiting for the disk.
TEST_F(ResourcesTest, AClearedBundleDoesNotComeBackWhenItsWriteEnds) {
  const std::string bytes = TestPackage("town").Text("name", "Velmora").Bytes();
  Serve("town", bytes);
  Start();
  std::binary_semaphore reached(0), go(0);
  BundleCache::SetBeforeEachWrite([&] {
    reached.release();
    (void)go.try_acquire_for(std::chrono::seconds(10));
  });
  ASSERT_TRUE(Fetch("town", Hash128::Of(bytes)).Bundle());
  ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(10))) << "Nothing was written";
  // The write is still held here, so there is no finished file to delete; the clearing has to
  // reach the pending write too, or it would put the version back once released.
  BundleCache::ClearAllCachedVersions("town");
  go.release();
  BundleCache::WaitForWrites();
  EXPECT_THAT(BundleCache::CachedVersions("town"), IsEmpty());
  EXPECT_THAT(TakeProblems(), IsEmpty());
  Start();
}

// The disk holds the clearing up until the test lets it go: the versions count as gone meanwhile, the bundle
// is fetched again and used at once, and its new copy is written only once the old ones are removed.
TEST_F(ResourcesTest, ClearingABundleWaitsForNoDiskAndKeepsTheVersionFetchedMeanwhile) {
  const std::string bytes = TestPackage("town").Text("name", "Velmora").Bytes();
  const Hash128 hash = Hash128::Of(bytes);
  Serve("town", bytes);
  Start();
  ASSERT_TRUE(Fetch("town", hash).Bundle());
  BundleCache::WaitForWrites();
  std::binary_semaphore reached(0), go(0);
  BundleCache::SetBeforeEachClear([&] {
    reached.release();
    (void)go.try_acquire_for(std::chrono::seconds(10));
  });
  BundleCache::ClearAllCachedVersions("town");
  ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(10))) << "The caller waited for the disk";
  EXPECT_THAT(BundleCache::CachedVersions("town"), IsEmpty());
  const auto bundle = Fetch("town", hash).Bundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Load<TextAsset>("name")->text, "Velmora");
  // The old file may still be on the disk, yet the second fetch goes to the server: a version
  // being cleared must not be read.
  EXPECT_THAT(TakeRequests(), ElementsAre("town", "town"));

  go.release();
  BundleCache::WaitForWrites();
  // Had the new copy been written before the old versions were removed, the clearing would have
  // taken it too and this file would be missing.
  EXPECT_EQ(ReadFile(BundleCache::FileOf("town", hash)), bytes);
  EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(ResourcesTest, CachesNothingThatIsNotTheBundleAskedFor) {
  const std::string good = TestPackage("town").Text("name", "Velmora").Bytes();
  std::string altered = good;
  // Changes one letter and keeps the length. This relies on the text standing unpacked in the
  // bundle's bytes, where find can see it.
  altered[altered.find("Velmora")] = 'W';
  // An empty hash leaves nothing to compare the download with, so the last three must be refused
  // for their contents or for the name inside the package.
  const std::pair<std::string, Hash128> cases[] = {
      {"", Hash128::Of(good)},
      {altered, Hash128::Of(good)},
      {altered, {}},
      {"<html>Please sign in to this network</html>", {}},
      {TestPackage("island").Bytes(), {}},
  };
  Start();
  for (const auto& [served, hash] : cases) {
    Serve("town", served);
    const BundleRequest request = Fetch("town", hash);
    EXPECT_FALSE(request.Bundle());
    EXPECT_NE(request.Error(), "");
    EXPECT_THAT(BundleCache::CachedVersions("town"), IsEmpty());
  }
}

TEST_F(ResourcesTest, TheManifestMayGiveABundlesSizeAndNoLongerDownloadIsTaken) {
  const std::string bytes = TestPackage("town").Text("name", "Velmora").Bytes();
  const Hash128 hash = Hash128::Of(bytes);
  const std::string line = "town " + hash.ToText();
  const std::optional<BundleManifest> manifest =
      BundleManifest::Parse(line + " " + std::to_string(bytes.size()) + "\nisle " + hash.ToText() + "\n");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->SizeOf("town"), bytes.size());
  // Zero stands for a size that was not given, which is why a written size of 0 is among the wrong
  // lines below.
  EXPECT_EQ(manifest->SizeOf("isle"), 0u) << "It does not say";
  EXPECT_EQ(manifest->HashOf("isle"), hash);
  for (const std::string& wrong :
       {line + " 0", line + " 12b", line + " -4", std::string("town 1200"), line + " 12 13"})
    EXPECT_FALSE(BundleManifest::Parse(wrong)) << wrong;

  Serve("town", bytes);
  Start();
  // The ceiling is inclusive: one byte less than the bundle refuses it, its exact size lets it
  // through.
  for (const std::size_t ceiling : {bytes.size() - 1, bytes.size()}) {
    BundleRequest request(UrlOf("town"), "town", hash, ceiling);
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Bundle() != nullptr, ceiling == bytes.size()) << request.Error();
  }
}

TEST_F(ResourcesTest, NoBundleNameLeavesItsOwnFolderOfTheCache) {
  Start();
  for (const char* name : {"", ".", "..", "../..", "/etc", "a/../../b"}) {
    // A version lies at cache/bundles, then the bundle's folder, then the file, so two steps up
    // must end at cache/bundles. Normalizing first resolves any ".." in the name, and an absolute
    // name such as "/etc" would otherwise replace the whole path when joined.
    EXPECT_EQ(BundleCache::FileOf(name, {}).lexically_normal().parent_path().parent_path(),
              folder / "cache/bundles")
        << name;
  }
}

TEST(PackedAssetsTest, ATrimmedSpriteKeepsItsPlaceAndItsPixels) {
  const Engine engine;
  const SpritePtr minus = Resources::Find<Sprite>("glyph_minus");
  ASSERT_TRUE(minus);
  // The minus fills only a thin strip of its glyph, so trimming shows in the height, while the
  // strip must still sit at mid-height of the untrimmed size.
  EXPECT_LT(minus->content.Height(), minus->size.y / 2);
  EXPECT_NEAR(minus->content.Center().y, minus->size.y / 2, 1);

  const Bitmap page = minus->texture->decode();
  ASSERT_EQ(page.width, minus->texture->width);
  const auto opacityAt = [&](Vec2 uv) {
    // Pixels are stored row by row with four bytes each, opacity last. On a page of 256 by 128, uv
    // (0.5, 0.25) is column 128 of row 32: (32 * 256 + 128) * 4 + 3 = 33283.
    return page.pixels[(int(uv.y * page.height) * page.width + int(uv.x * page.width)) * 4 + 3];
  };
  EXPECT_EQ(opacityAt(minus->uv.Center()), 255);
  // The corner of the sprite's area on the page is clear while its centre is solid, so a shifted
  // or flipped area would be noticed.
  EXPECT_EQ(opacityAt(minus->uv.min), 0);
}

}  // namespace
}  // namespace velmora
