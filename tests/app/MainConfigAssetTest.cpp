/*
 * Checks that the config is read from a built-in file, that a repeated Data() hands out the same
 * pointer, and that the answer is null while there is no file.
 */
#include "app/boot/MainConfigAsset.h"

#include <gmock/gmock.h>

#include "packages/PackageBench.h"

namespace velmora {
namespace {

class MainConfigAssetTest : public testing::Test, public PackageBench {};

TEST_F(MainConfigAssetTest, IsReadOnceFromTheBuiltInFilesAndIsAbsentWithoutOne) {
  Start();
  EXPECT_EQ(MainConfigAsset::Data(), nullptr);

  // Added before the second Start(), so that the new game finds it.
  builtIn.Text(std::string(MainConfigAsset::FILE_NAME),
               R"({"HendariProductionServerURL": "http://built.in", "isServerWorksInProgress": true})");
  Start();
  const MainConfigAsset* asset = MainConfigAsset::Data();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->Config.HendariProductionServerURL, "http://built.in");
  EXPECT_TRUE(asset->Config.isServerWorksInProgress);
  EXPECT_EQ(MainConfigAsset::Data(), asset);
  EXPECT_THAT(TakeProblems(), testing::IsEmpty());
}

}  // namespace
}  // namespace velmora
