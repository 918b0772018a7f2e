/*
 * Checks how a built-in resource index and one from a downloaded bundle are merged, and how assets
 * are then found, awaited, logged as missing and released. The constructor sets up the built-in
 * files and publishes two bundles: "main", which carries the second database, and "isle", which is
 * fetched when something in it is asked for. LoadMainBundle() has to come before any test that
 * relies on the downloaded entries, because the index is built in the callback at its end. Without
 * it, Init() leaves the built-in entries alone in the index.
 */
#include "core/resources/ResourceManager.h"

#include <gmock/gmock.h>

#include "core/CoreComponents.h"
#include "core/data/Session.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/EmotionsDatabase.h"
#include "engine/templates/Template.h"
#include "engine/ui/Image.h"
#include "packages/PackageBench.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ResourceManagerTest : public testing::Test, public PackageBench {
 protected:
  ResourceManagerTest() {
    // The index reaches the second database through `main_resource_database`, which names a file
    // inside "main". Paths with backslashes must find files stored with slashes, as for the tray.
    // The built-in "hat" points to a picture that does not exist, so it can be shown only if the
    // download overrides it.
    builtIn.Atlas("all/all", {"coin"})
        .Add("template", "Prefabs/Tray", R"(<node name="Tray">
          <AtlasHolder atlases="all"/>
          <image><ResourceRequester resourceID="hat" image="#"/></image>
          <image sprite="coin"><ResourceRequester resourceID="shell" image="#"/></image>
          <image><ImageRequester atlasHolder="#Tray" spriteName="coin"/></image></node>)")
        .Text("Emotions", R"({"Emotions": [{"GirlId": 3}]})")
        .Text("Localization/BaseLocalization", "KEY\tEN\nhello\tHello\nbye\tBye")
        .Text("ResourceDatabase", R"({"BaseResources": [
          {"Id": "main_resource_database", "Path": "database", "Bundle": "main", "Type": 5},
          {"Id": "emotion_database", "Path": "Emotions", "Type": 6},
          {"Id": "coin", "Path": "coin\\coin", "AtlasName": "all", "Type": 1},
          {"Id": "tray", "Path": "Prefabs\\Tray", "Type": 0},
          {"Id": "hat", "Path": "old_hat", "Type": 1}]})");
    // "hat" occurs twice here as well, and the later entry, in the "gifts" atlas, has to win. The
    // "shell" belongs to a bundle that the initial download does not include.
    Publish(TestPackage("main")
                .Atlas("gifts", {"hat"})
                .Text("texts", "RU\tKEY\nhello\tHi\nhello\tHey\nbye\t")
                .Text("database", R"({
      "BaseResources": [{"Id": "localization", "Path": "texts", "Bundle": "main", "Type": 2},
                        {"Id": "hat", "Path": "earlier_hat", "Type": 1}],
      "Girls": [{"DressedGifts": [{"Id": "hat", "Path": "Girls\\hat", "Bundle": "main", "AtlasName": "gifts", "Type": 1}]}],
      "Items": [{"Id": "shell", "Path": "shell", "Bundle": "isle", "Type": 1}],
      "VisualEffects": [{"Id": "burst", "Duration": 2}]})"));
    Publish(TestPackage("isle").Atlas("beach", {"shell"}));
    Start();
  }

  void LoadMainBundle() {
    Session().Config =
        MainConfig{.AndroidProductionBundleURL = UrlOf("{1}"),
                   .BundlesDownloadingOrder = AssetBundleDownloadingOrder{{{"", true, {"main"}}}}};
    AssetBundleManager::Instance().Init("");
    // Init() runs in the callback, when the database inside "main" can already be read.
    AssetBundleManager::Instance().LoadInitialBundles([] { ResourceManager::Instance().Init(); });
    RunFor(0.5f);
    Session().Config.reset();  // Which enables every kind of log line.
  }

  static ResourceManager& Index() { return ResourceManager::Instance(); }
};

TEST_F(ResourceManagerTest, TheDownloadedDatabaseExtendsAndOverridesTheBuiltInOne) {
  LoadMainBundle();
  EXPECT_EQ(SpriteById("coin")->name, "coin");
  EXPECT_EQ(SpriteById("hat")->name, "hat");
  EXPECT_EQ(Index().GetBaseResource<VisualEffectResourceData>("burst")->Duration, 2);
  // The id exists but belongs to another kind of resource, so the typed lookup gives null instead
  // of a wrong cast.
  EXPECT_FALSE(Index().GetBaseResource<SoundResourceData>("burst"));
  // The `true` keeps a miss out of the log, as the empty list of problems below confirms.
  EXPECT_FALSE(Index().GetResource<TextAsset>("coin", true));
  EXPECT_EQ(Index().GetEmotionDatabase()->Emotions.at(0).GirlId, 3);
  EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(ResourceManagerTest, WithoutItsBundleTheIndexIsTheBuiltInOne) {
  Index().Init();
  EXPECT_TRUE(SpriteById("coin"));
  EXPECT_FALSE(Index().GetBaseResource("shell", true));
}

TEST_F(ResourceManagerTest, AMissIsLoggedByEachLayer) {
  LoadMainBundle();
  // The bundle of the shell is not loaded, and a direct request does not wait for it. It fails and
  // leaves three log lines, from the bundle up to the lookup by id.
  EXPECT_FALSE(SpriteById("shell"));
  // An id with braces has to reach the log unchanged and not be taken for a placeholder.
  EXPECT_FALSE(SpriteById("{{0}}"));
  EXPECT_FALSE(Index().GetBaseResource("nothing"));
  EXPECT_THAT(TakeProblems(),
              ElementsAre("Can't found resource ing bundle isle. ResourceID = shell",
                          "Can't found resource with type Sprite, name shell, bundle isle, atlas ",
                          "Resource with id shell doesn't found or has incorrect data",
                          "Resource with id {{0}} doesn't found or has incorrect data",
                          "Can't found resource with ID nothing"));
}

TEST_F(ResourceManagerTest, AnAsyncLoadWaitsOnlyForABundle) {
  LoadMainBundle();
  std::vector<std::string> loaded;
  for (const char* id : {"shell", "coin", "nothing", "emotion_database"}) {
    Index().GetResourceAsync<Sprite>(
        id, {this, [&](SpritePtr sprite) { loaded.push_back(sprite ? sprite->name : ""); }});
  }
  // The coin is at hand, so its callback runs before GetResourceAsync returns. An unknown id and
  // one of another type get no callback at all, not even with null; otherwise empty names would
  // appear in the list.
  EXPECT_THAT(loaded, ElementsAre("coin"));
  RunFor(0.5f);
  EXPECT_THAT(loaded, ElementsAre("coin", "shell"));
}

TEST_F(ResourceManagerTest, RequestersFillTheirImagesFromWhatIsAtHand) {
  RegisterCoreComponents();
  LoadMainBundle();
  std::vector<std::string> shown;
  for (const Ref<Image>& image :
       Instantiate(TemplateById("tray"), Scene::Current().Root())->GetAllBelow<Image>()) {
    shown.push_back(image->GetSprite() ? image->GetSprite()->name : "");
  }
  // The second image asks for the shell, which is not loaded, and so keeps the coin from its
  // template. Nothing is logged for that.
  EXPECT_THAT(shown, ElementsAre("hat", "coin", "coin"));
  EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(ResourceManagerTest, UnusedAssetsAreReleasedEveryTenSeconds) {
  Index().Init();
  // A weak pointer does not keep the sprite alive, so what holds it for the first ten seconds is
  // the resource manager.
  const std::weak_ptr coin = SpriteById("coin");
  RunFor(9.9f);
  EXPECT_FALSE(coin.expired());
  RunFor(0.2f);
  EXPECT_TRUE(coin.expired());
}

TEST_F(ResourceManagerTest, TheDownloadedTextsReplaceBuiltInOnesInTheBuiltInColumns) {
  LocalizationManager& texts = LocalizationManager::Instance();
  texts.Init();
  LoadMainBundle();
  texts.StartRoutine(texts.UpdateLocalization());
  // The downloaded header reads RU, KEY but is not followed: the columns stay KEY, EN as in the
  // built-in file. Of the two rows for "hello" the later wins, and the empty text for "bye" leaves
  // the built-in one in place.
  EXPECT_EQ(Locale::Get("hello"), "Hey");
  EXPECT_EQ(Locale::Get("bye"), "Bye");
}

}  // namespace
}  // namespace velmora
