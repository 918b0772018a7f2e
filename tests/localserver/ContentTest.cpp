/*
 * Checks the path of the game's content from its written notation to the records that the server
 * sends. Small made-up inputs test the expansion of notation, the turning of scripts into dialog
 * stages, and the search for names in code. The shipped content and templates are then checked for
 * references to things that do not exist. Most script tests begin with OneSilentGirl, add a script
 * to it, and walk the resulting chain with TypesFrom.
 */
#include <gmock/gmock.h>

#include "contentcheck/CodeReferences.h"
#include "contentcheck/Inventory.h"
#include "contentcheck/Review.h"
#include "localserver/GameService.h"
#include "localserver/Visitor.h"
#include "localserver/content/Notation.h"

namespace velmora::localserver {
namespace {

using contentcheck::Review;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Single quotes stand for double ones to keep the scripts readable, so an apostrophe inside a line
// of speech would break the JSON.
Script ScriptFrom(std::string text) {
  std::ranges::replace(text, '\'', '"');
  return FromJson<Script>(text);
}

// Girl 7 with no dialogs. The other maps are optional, and are created empty here so that a script
// has somewhere to put its records.
SRIStaticData OneSilentGirl() {
  SRIStaticData wire;
  wire.girl.emplace()[7].default_zone_id = ZoneType::Park;
  wire.replica.emplace();
  wire.question.emplace();
  wire.answer.emplace();
  wire.dialog_stage.emplace();
  return wire;
}

// Follows next_stage_id until a stage has none. A missing id throws from at(), and a chain that
// leads back to itself would not end.
std::vector<StageType> TypesFrom(const SRIStaticData& wire, std::optional<int> stage) {
  std::vector<StageType> types;
  for (; stage; stage = wire.dialog_stage->at(*stage).next_stage_id)
    types.push_back(wire.dialog_stage->at(*stage).type);
  return types;
}

TEST(Notation, FillsInIdsDefaultsPlaceholdersAndEnumerators) {
  ScratchFolder folder;
  folder.Write("good.json",
               R"({"*": {"title": "{name}_{id}", "level": "{id}", "parts": {"*": {"type": "GemType.Blue"}}},
                                "7": {"name": "a", "title": "own", "parts": {"1": {}}}, "3": {"name": "b"}})");
  // Members under * are defaults for their siblings: 7 keeps its own title, while 3 gets b_3. The
  // id comes from the key, and a value that is just {id} becomes a number. Defaults for parts fill
  // existing parts but create none, so 3 ends up with an empty object.
  EXPECT_EQ(ExpandNotation({folder.Path / "good.json"}),
            R"({"7":{"name":"a","title":"own","parts":{"1":{"id":1,"type":3}},"id":7,"level":7},)"
            R"("3":{"name":"b","id":3,"title":"b_3","level":3,"parts":{}}})");

  // An unknown enumerator, an unknown placeholder and broken JSON. Each error has to name the
  // file, or its writer could not find the mistake.
  for (const char* text : {R"({"type": "GemType.Pink"})", R"({"title": "{nothing}"})", "{"}) {
    folder.Write("bad.json", text);
    EXPECT_THAT([&] { ReadNotation<RawJson>({folder.Path / "bad.json"}); },
                ThrowsMessage<ContentError>(HasSubstr("bad.json")));
  }
}

TEST(Scripts, BeginAndEndAsTheDialogScreenNeeds) {
  using enum StageType;
  SRIStaticData wire = OneSilentGirl();
  AddScript(wire, ScriptFrom(R"({'girl': 7,
    'scenes': {'girl_7_sd': {'steps': [{'you': 'hi'}, {'jump': 'walk'}]},
               'walk': {'steps': [{'ask': 'where', 'answers': [{'say': 'a'}, {'say': 'b'}, {'say': 'c'}]}, {'date': 'after'}]},
               'after': {'steps': [{'she': 'bye'}]}},
    'talks': [[{'ask': 'why', 'answers': [{'say': 'a', 'right': true, 'then': [{'she': 'good'}]}, {'say': 'b'}, {'say': 'c'}]},
               {'you': 'well'}]]})"));

  EXPECT_EQ(FindScene(wire, "after")->parameter, "7;6");
  // The script gives this scene a single line of speech. The two stages before it and the return
  // to the map are added by AddScript.
  EXPECT_THAT(TypesFrom(wire, FindScene(wire, "after")->id),
              ElementsAre(SetGirlAndZone, ShowGirl, Dialog, ToMap));
  EXPECT_EQ(QuestionsBeforeFirstDate(wire, 7), 1);
  // The chain stops at the question, since the way on leads through the answers.
  EXPECT_THAT(TypesFrom(wire, wire.girl->at(7).girl_dialogs.begin()->first),
              ElementsAre(ShowGirl, Dialog, GirlQuestion));
  // The question in the scene walk was added first, so the one in the talk has id 2.
  const std::vector<int>& answers = wire.question->at(2).answers;
  EXPECT_THAT(TypesFrom(wire, wire.answer->at(answers[0]).next_stage_id),
              ElementsAre(Dialog, UserDialog, EndDialog));
  // An answer without a then part goes straight to the line after the question, where the branch
  // of the right answer also arrives.
  EXPECT_THAT(TypesFrom(wire, wire.answer->at(answers[1]).next_stage_id), ElementsAre(UserDialog, EndDialog));
}

TEST(Scripts, ThatWouldLeaveTheScreenStuckAreRejected) {
  // In turn: an unknown key, the same words twice in a row, two answers where three are needed,
  // and a talk's question with no right answer. Each talk has one mistake, so each rule is tested
  // alone.
  for (const char* talk : {"{'shee': 'a typing error'}", "{'she': 'same'}, {'you': 'same'}",
                           "{'ask': 'q', 'answers': [{'say': 'a', 'right': true}, {'say': 'b'}]}",
                           "{'ask': 'q', 'answers': [{'say': 'a'}, {'say': 'b'}, {'say': 'c'}]}"}) {
    SRIStaticData wire = OneSilentGirl();
    EXPECT_THROW(AddScript(wire, ScriptFrom(std::string("{'girl': 7, 'talks': [[") + talk + "]]}")),
                 ContentError)
        << talk;
  }
}

TEST(SampleContent, NamesOnlyWhatExistsAndTheCheckSeesWhenItDoesNot) {
  Content content = LoadContent(VELMORA_CONTENT);
  Review sound(content);
  sound.CheckSave("events", LoadSampleSave(VELMORA_CONTENT, "events").progress);
  EXPECT_THAT(sound.Problems, testing::IsEmpty());
  // The name of a save may not lead out of the folder of saves.
  EXPECT_THROW(LoadSampleSave(VELMORA_CONTENT, "../rules"), ContentError);

  content.Wire.zone->at(0).rewards.push_back(999);
  AddScript(content.Wire, ScriptFrom("{'girl': 3, 'talks': [[{'jump': 'nowhere'}]]}"));
  // The whole list is compared, so the two mistakes made above must be reported and nothing else.
  EXPECT_THAT(Review(content).Problems,
              ElementsAre("zone 0: there is no item 999", "the dialogs: there is no scene nowhere"));
}

TEST(BuiltInTemplates, NameOnlyWhatTheGameShipsScreenByScreenOfWhatTheyLeadTo) {
  const contentcheck::Inventory inventory(VELMORA_DATA);
  std::vector<std::string> named;
  std::vector<std::string> missing;
  for (const auto& [kind, name, from] : inventory.TemplateReferences) {
    named.push_back(name);
    if (!inventory.Has(kind, name)) missing.push_back(from + ": " + name);
  }
  EXPECT_THAT(missing, testing::IsEmpty());
  // A list of what a screen leads to is read word by word, not as one name that nothing could match.
  EXPECT_THAT(named,
              testing::IsSupersetOf({"Prefabs/Popups/SuperGamePopup", "Prefabs/Popups/StartMatchPopup"}));
}

TEST(CodeReferences, AreTheWholeNamesThatALookupIsGiven) {
  const std::string code = R"code(
    Format(Locale::Get("left"), "no key"); Locale::Get("girl_" + id); Locale::Get(KeyOf("part"));
    PlaySound(HasWon() ? "win" : "lose"); Show({.titleKey = "title", .other = "no key"});
    constexpr char TEMPLATE[] = "Prefabs/UI/Row"; Instantiate("Prefabs/Popups/" + kind);)code";
  std::vector<std::string> names;
  // A name counts if it is a whole literal: both sides of a choice, a key field and a named
  // constant do. Pieces joined with + do not, nor does an argument of another call such as KeyOf.
  for (const auto& reference : contentcheck::ReferencesInCode(code, "Code.cpp"))
    names.push_back(reference.Name);
  EXPECT_THAT(names, testing::UnorderedElementsAre("left", "win", "lose", "title", "Prefabs/UI/Row"));
}

TEST(SampleContent, TheClosingQuestsCountExactlyTheOthers) {
  const Content content = LoadContent(VELMORA_CONTENT);
  for (const auto& [type, closing] : {std::pair(QuestType::Normal, 35), std::pair(QuestType::Daily, 57)}) {
    // The closing quest leaves itself out of the count. If a type has ten other quests, its goal
    // must be 10, so adding or removing a quest means changing that goal as well.
    const auto others = std::ranges::count_if(*content.Wire.quest, [&](const auto& quest) {
      return quest.second.type == type && quest.first != closing;
    });
    EXPECT_EQ(content.Wire.quest->at(closing).goals.begin()->second.goal_value, others);
  }
}

}  // namespace
}  // namespace velmora::localserver
