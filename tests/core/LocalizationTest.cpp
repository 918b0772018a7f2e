#include <gmock/gmock.h>

#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedText.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/text/Text.h"
#include "packages/PackageBench.h"

namespace velmora {
namespace {

using enum LocalizationLanguage;

TEST(TextTableTest, ReadsCellsByTheHeadersColumns) {
  const struct {
    const char* table;
    LocalizationLanguage language;
    const char* text;
  } cases[] = {
      {"KEY\tRU\tEN\nk\tда\tyes\tはい", English, "yes"},
      {"KEY\tRU\tEN\nk\tда\tyes\tはい", Japanese, "はい"},
      {"KEY\tRU\tEN\nk\tда\tyes\tはい", Chinese, "none"},
      {"ENRU\tKEY\nда\tk", Russian, "да"},
      {"EN\tKEY\nno key", English, "none"},
      {"KEY\tEN\r\nk\t\"a\\n\"\r\n", English, "\"a\\n\""},
      {"KEY\tEN\tRU\nk\tfirst\t\nk\tsecond\tвторой", English, "first"},
      {"KEY\tEN\tRU\nk\tfirst\t\nk\tsecond\tвторой", Russian, "второй"},
      {"", English, "none"},
  };
  for (const auto& [source, language, expected] : cases) {
    const TextTable table(source);
    const std::string* text = table.Find("k", language);
    EXPECT_EQ(text ? *text : "none", expected) << source;
  }
}

class LocalizationTest : public testing::Test, public PackageBench {
 protected:
  LocalizationTest() {
    builtIn.Text("Localization/BaseLocalization",
                 "KEY\tEN\tRU\tJP\tCN\nday\tDay {0}\t\t{0}日目\nyes\tYes\tДа\tはい\t是");
  }

  void StartOn(const std::string& systemLanguage) {
    Start();
    Service<Device>().language = systemLanguage;
    LocalizationManager::Instance().Init();
  }
};

TEST_F(LocalizationTest, FallsBackToEnglishAndThenToTheKey) {
  StartOn("ru");
  EXPECT_EQ(Locale::Get("yes"), "Да");
  EXPECT_EQ(Locale::GetDefault("yes"), "Yes");
  EXPECT_EQ(Locale::Get("day", 7), "Day 7");
  EXPECT_EQ(Locale::Get("night"), "night");
  EXPECT_THAT(TakeProblems(), testing::ElementsAre("Can't find localization for key night"));
}

TEST_F(LocalizationTest, StartsInTheChosenLanguageOrElseTheDevices) {
  for (const auto& [system, language] :
       {std::pair{"uk", Russian}, {"ja", Japanese}, {"zh", Chinese}, {"ko", English}}) {
    StartOn(system);
    EXPECT_EQ(Locale::Current(), language);
    EXPECT_EQ(Service<Settings>().GetInt("currentLocale", -1), int(language));
    Service<Settings>().SetInt("currentLocale", 9);
  }
  Locale::Change(Chinese);
  StartOn("en");
  EXPECT_EQ(Locale::Current(), Chinese);
}

TEST_F(LocalizationTest, ATextFollowsTheLanguage) {
  StartOn("ru");
  Node& node = Scene::Current().Root().AddChild("Label");
  Text& text = node.Add<Text>();
  LocalizedText& localized = node.Add<LocalizedText>();
  localized.Type = LocalizedTextType::UpperCase;
  localized.SetLocalizationKey("yes");
  EXPECT_EQ(text.GetText(), "ДА");

  Locale::Change(Japanese);
  EXPECT_EQ(text.GetText(), "はい");
  EXPECT_TRUE(text.GetStyle().bestFit);
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_FALSE(text.GetStyle().bestFit);
}

}  // namespace
}  // namespace velmora
