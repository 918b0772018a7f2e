/*
 * Checks the path of a text from the table to the screen: reading the columns, choosing the
 * language, picking a word form and refreshing a label. TextTable is tested alone on small
 * sources, and the rest runs in a started game with a built-in table. StartOn() sets the device's
 * language before Init(), which chooses the language from the settings or the device.
 */
#include <gmock/gmock.h>

#include "core/localization/Locale.h"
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
    // The gaps matter: day has no Russian, gem_few no English, and credit_one no Russian. The
    // Japanese gem_one is there to show that it is not used, since 1 must give the general form.
    builtIn.Text("Localization/BaseLocalization",
                 "KEY\tEN\tRU\tJP\tCN\nday\tDay {0}\t\t{0}日目\nyes\tYes\tДа\tはい\t是\n"
                 "gem\t{0} gems\t{0} камней\t{0}個\n"
                 "gem_one\t{0} gem\t{0} камень\t{0}個だけ\n"
                 "gem_few\t\t{0} камня\n"
                 "credit\t{0} credits\t{0} у.е.\n"
                 "credit_one\t{0} credit\n");
  }

  void StartOn(const std::string& systemLanguage) {
    Start();
    // Has to come between the two calls, as Init() reads it.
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
  // The fallback to English for day logs nothing; just the key found in no language is reported.
  EXPECT_THAT(TakeProblems(), testing::ElementsAre("Can't find localization for key night"));
}

TEST_F(LocalizationTest, AnAmountTakesTheWordFormOfItsNumber) {
  const struct {
    LocalizationLanguage language;
    long long amount;
    const char* text;
  } cases[] = {
      {English, 1, "1 gem"},      {English, 21, "21 gems"},       {English, 0, "0 gems"},
      {Russian, 1, "1 камень"},   {Russian, 21, "21 камень"},     {Russian, 101, "101 камень"},
      {Russian, 2, "2 камня"},    {Russian, 24, "24 камня"},      {Russian, 5, "5 камней"},
      {Russian, 11, "11 камней"}, {Russian, 12, "12 камней"},     {Russian, 114, "114 камней"},
      {Russian, 0, "0 камней"},   {Russian, 1000, "1000 камней"}, {Japanese, 1, "1個"},
      {Japanese, 2, "2個"},
  };
  StartOn("en");
  // Russian goes by the last digit, so 21 and 101 take the form for one and 24 that for a few.
  // Endings from 11 to 14 are the exception: 114 ends in 14 and takes the general form, although
  // its last digit is 4.
  for (const auto& [language, amount, text] : cases) {
    Locale::Change(language);
    EXPECT_EQ(Locale::GetAmount("gem", amount), text) << int(language) << " " << amount;
  }
  // A form that the language lacks falls back to its general text, not to the English form.
  Locale::Change(Russian);
  EXPECT_EQ(Locale::GetAmount("credit", 1), "1 у.е.");
  EXPECT_TRUE(TakeProblems().empty());
}

TEST_F(LocalizationTest, StartsInTheChosenLanguageOrElseTheDevices) {
  for (const auto& [system, language] :
       {std::pair{"uk", Russian}, {"ja", Japanese}, {"zh", Chinese}, {"ko", English}}) {
    StartOn(system);
    EXPECT_EQ(Locale::Current(), language);
    EXPECT_EQ(Service<Settings>().GetInt("currentLocale", -1), int(language));
    // The next start has to pass over this stored 9 and go by the device again.
    Service<Settings>().SetInt("currentLocale", 9);
  }
  Locale::Change(Chinese);
  // The saved choice outlives the restart and outranks the device's language.
  StartOn("en");
  EXPECT_EQ(Locale::Current(), Chinese);
}

TEST_F(LocalizationTest, ATextFollowsTheLanguage) {
  StartOn("ru");
  Node& node = Scene::Current().Root().AddChild("Label");
  Text& text = node.Add<Text>();
  LocalizedText& localized = node.Add<LocalizedText>();
  // Set before the key, because setting the key writes the text at once.
  localized.Type = LocalizedTextType::UpperCase;
  localized.SetLocalizationKey("yes");
  EXPECT_EQ(text.GetText(), "ДА");

  Locale::Change(Japanese);
  EXPECT_EQ(text.GetText(), "はい");
  EXPECT_TRUE(text.GetStyle().bestFit);
  // The change of language turned bestFit on; switching the node off and on clears it.
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_FALSE(text.GetStyle().bestFit);
}

}  // namespace
}  // namespace velmora
