// Compiles dialog scripts into the stage graph that the client walks.
#include "engine/base/EnumName.h"
#include "localserver/content/Content.h"
#include "localserver/content/Notation.h"

namespace velmora::localserver {
namespace {

constexpr size_t ANSWER_SLOTS = 3;

template <class Record>
int NextId(const IdMap<Record>& records) {
  // Counts on ids running from 1 without gaps: with 7 records the next is 8. A new record must be
  // stored before the next id is asked for, or both would get the same one.
  return static_cast<int>(records.size()) + 1;
}

/// Chains are written from their end to their start, so that each stage knows the one that follows it.
class ScriptCompiler {
 public:
  // A script may have no girl, which leaves the pointer null; one that names an unknown girl is
  // refused.
  ScriptCompiler(SRIStaticData& wire, std::optional<int> girlId)
      : wire(wire), girlId(girlId), girl(girlId ? wire.girl->Find(*girlId) : nullptr) {
    if (girlId && !girl) throw ContentError("there is no girl " + std::to_string(*girlId));
  }

  // Registers lines that no stage speaks, such as single remarks, and lists them with the girl if
  // the script has one.
  void AddLines(const std::string& typeName, const std::vector<std::string>& keys) {
    const std::optional<ReplicType> type = EnumFromName<ReplicType>(typeName);
    if (!type) throw ContentError("there are no lines of the kind " + typeName);
    for (const std::string& key : keys) {
      const int line = Line(key, *type);
      if (girl) girl->girl_replicas[line] = {line, line};
    }
  }

  void AddScene(const std::string& key, const ScriptScene& scene) {
    if (FindScene(wire, key)) throw ContentError("the scene " + key + " exists already");
    if (scene.steps.empty()) throw ContentError("the scene " + key + " is empty");
    // The closing ToMap stage is created first and handed to Chain as the stage that follows the
    // last step.
    int first = Chain(scene.steps, StageType::FirstDialogQuestion, Stage(StageType::ToMap));
    if (girl) {
      const int zone = static_cast<int>(scene.zone.value_or(girl->default_zone_id));
      // Puts two stages in front of the steps: one with a parameter such as "7;2" for girl 7 in
      // zone 2, then one that shows her.
      first = Stage(StageType::SetGirlAndZone, std::to_string(*girlId) + ";" + std::to_string(zone),
                    ShowGirl(first));
    }
    // The key goes on the very first stage, so a jump to the scene also passes through the stages
    // that set it up.
    wire.dialog_stage->at(first).old_id = key;
  }

  // The talk is filed under the id of its first stage, which is unique because each call creates
  // new stages.
  void AddTalk(const std::vector<ScriptStep>& steps) {
    const int first = ShowGirl(Chain(steps, StageType::GirlQuestion, Stage(StageType::EndDialog)));
    Girl().girl_dialogs[first] = {first, *girlId, first};
  }

  void AddFact(int fact, const std::vector<ScriptStep>& steps) {
    // Fetched first, so that a script without a girl fails before the fact has written anything.
    SRIStaticDataGirl& teller = Girl();
    // For girl 7 and fact 3 the description is "girl_7_fact_3" and the line that asks for it has
    // the key "fact_3_ask".
    const std::string name = "fact_" + std::to_string(fact);
    teller.girl_facts[fact] = {
        .id = fact,
        .fact_id = fact,
        .description = "girl_" + std::to_string(*girlId) + "_" + name,
        .replica_to_open_id = Line(name + "_ask", ReplicType::UserQuestion),
        .next_dialog_stage_id = Chain(steps, StageType::GirlQuestion, Stage(StageType::EndDialog))};
  }

 private:
  SRIStaticDataGirl& Girl() const {
    if (!girl) throw ContentError("talks, facts and questions need a girl");
    return *girl;
  }

  /// The client finds a line by its key, so one key cannot be lines of two kinds.
  int Line(const std::string& key, ReplicType type) {
    for (const auto& [id, line] : *wire.replica) {
      if (line.value != key) continue;
      if (line.type != type)
        throw ContentError(key + " is a line of the kind " + EnumName(line.type) + " already");
      // The same key with the same kind is shared: a line used in several places is stored once.
      return id;
    }
    const int id = NextId(*wire.replica);
    (*wire.replica)[id] = {id, key, type};
    return id;
  }

  // Stores a stage and returns its id. Without a next stage the walk ends there or goes on by
  // other means, such as the answers to a question or a jump.
  int Stage(StageType type, std::optional<std::string> parameter = {}, std::optional<int> next = {}) {
    const int id = NextId(*wire.dialog_stage);
    (*wire.dialog_stage)[id] = {
        .id = id, .type = type, .next_stage_id = next, .parameter = std::move(parameter), .girl_id = girlId};
    return id;
  }

  int ShowGirl(int next) { return Stage(StageType::ShowGirl, "SelectedGirl", next); }

  // The stage refers to its line by key, not by id, so the line has to be registered as well.
  // Kinds other than UserDialog, questions included, become a Dialog stage.
  int Say(const std::string& key, ReplicType type, int next) {
    Line(key, type);
    return Stage(type == ReplicType::UserDialog ? StageType::UserDialog : StageType::Dialog, key, next);
  }

  // Returns the id of the first stage. For steps A and B before stage 9, B is created first and
  // leads to 9, then A is created and leads to B. An empty list returns next itself, so an answer
  // with nothing to follow it goes straight on.
  int Chain(const std::vector<ScriptStep>& steps, StageType questionType, int next) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) next = Step(*step, questionType, next);
    return next;
  }

  int Step(const ScriptStep& step, StageType questionType, int next) {
    const auto texts = {&step.she,        &step.you,  &step.ask, &step.ask_fact,
                        &step.background, &step.date, &step.jump};
    // The branches below take the first field that is filled, so a second one would be dropped
    // without notice if it were let through.
    if (std::ranges::count_if(texts, [](const std::string* text) { return !text->empty(); }) != 1) {
      throw ContentError("a step must do exactly one thing");
    }
    if (!step.she.empty()) return Say(step.she, ReplicType::Dialog, next);
    if (!step.you.empty()) return Say(step.you, ReplicType::UserDialog, next);
    if (!step.ask.empty()) return Question(step, questionType, next);
    // This kind of step, like a date or a jump, does not link to next: steps written after it in
    // the same list are not reached through it.
    if (!step.ask_fact.empty())
      return Say(step.ask_fact, ReplicType::Question, Stage(StageType::UserQuestion));
    if (!step.background.empty()) return Stage(StageType::BackgroundChange, step.background, next);
    if (!step.date.empty()) return Stage(StageType::Game, step.date + ";" + std::to_string(step.mode));
    // The key is not looked up here, so a jump may name a scene that is compiled later.
    return Stage(StageType::StartDialogStage, step.jump);
  }

  int Question(const ScriptStep& step, StageType questionType, int next) {
    // Called only for its exception: girlId is dereferenced below and must hold a value.
    Girl();
    CheckQuestion(step, questionType);
    // The question is stored before its answers are compiled. They may contain questions of their
    // own, which then get other ids and are checked against this title too.
    const int id = NextId(*wire.question);
    (*wire.question)[id] = {id, *girlId, step.ask};
    for (const ScriptAnswer& written : step.answers) {
      // All three replies are compiled with the same next, so the branches meet again after the
      // question unless one ends in a date, a jump or a fact.
      const int reply = Chain(written.then, questionType, next);
      const int answer = NextId(*wire.answer);
      (*wire.answer)[answer] = {answer, written.say, written.say, reply, id, written.right};
      // Looked up afresh for each answer, because nested questions may have added records to this
      // map meanwhile.
      wire.question->at(id).answers.push_back(answer);
    }
    // The question stage has no next stage. Its parameter is the title, which leads to the
    // question, and the chosen answer leads on.
    return Say(step.ask, ReplicType::Question, Stage(questionType, step.ask));
  }

  void CheckQuestion(const ScriptStep& step, StageType questionType) const {
    if (step.answers.size() != ANSWER_SLOTS) throw ContentError(step.ask + " needs three answers");
    // Only talks need a single right answer; a first dialog may have any number of them.
    if (questionType == StageType::GirlQuestion &&
        std::ranges::count(step.answers, true, &ScriptAnswer::right) != 1) {
      throw ContentError(step.ask + " needs exactly one right answer");
    }
    // Stages find their question by its title, so two questions with one title could not be told
    // apart.
    for (const auto& [id, question] : *wire.question) {
      if (question.title == step.ask) throw ContentError(step.ask + " is asked twice");
    }
  }

  SRIStaticData& wire;
  const std::optional<int> girlId;
  SRIStaticDataGirl* const girl;
};

/// The stage after this one for a player who always gives the first answer, or null at the end.
const SRIStaticDataDialogStage* Following(const SRIStaticData& wire, const SRIStaticDataDialogStage& stage) {
  if (stage.type == StageType::StartDialogStage) return FindScene(wire, *stage.parameter);
  if (stage.type == StageType::FirstDialogQuestion) {
    for (const auto& [id, question] : *wire.question) {
      if (question.title != stage.parameter) continue;
      // Taking the first answer is enough to follow one path; an answer's next stage replaces the
      // missing next stage of the question.
      return wire.dialog_stage->Find(wire.answer->at(question.answers.front()).next_stage_id);
    }
  }
  return stage.next_stage_id ? wire.dialog_stage->Find(*stage.next_stage_id) : nullptr;
}

/// How many questions of her talks can be asked from a stage on. Each branch is counted, so a talk that asks
/// different questions after different answers counts them all.
int TalkQuestionsFrom(const SRIStaticData& wire, int first) {
  // Stages visited already are skipped, which ends circles and counts a stage once where branches
  // meet. A question whose three answers all lead to one second question gives 2, not 4.
  std::vector<int> seen;
  std::vector<int> waiting = {first};
  int questions = 0;
  while (!waiting.empty()) {
    const int id = waiting.back();
    waiting.pop_back();
    const SRIStaticDataDialogStage* stage = wire.dialog_stage->Find(id);
    if (!stage || std::ranges::count(seen, id) > 0) continue;
    seen.push_back(id);
    if (stage->next_stage_id) waiting.push_back(*stage->next_stage_id);
    if (stage->type != StageType::GirlQuestion) continue;
    ++questions;
    for (const auto& [questionId, question] : *wire.question) {
      if (question.title != stage->parameter) continue;
      // All answers are followed, unlike in Following, since the result must cover whatever the
      // player picks.
      for (int answer : question.answers) waiting.push_back(wire.answer->at(answer).next_stage_id);
    }
  }
  return questions;
}

}  // namespace

void AddScript(SRIStaticData& wire, const Script& script) {
  ScriptCompiler compiler(wire, script.girl);
  for (const auto& [type, keys] : script.lines) compiler.AddLines(type, keys);
  for (const auto& [key, scene] : script.scenes) compiler.AddScene(key, scene);
  for (const std::vector<ScriptStep>& talk : script.talks) compiler.AddTalk(talk);
  for (const auto& [fact, steps] : script.facts) compiler.AddFact(fact, steps);
}

const SRIStaticDataDialogStage* FindScene(const SRIStaticData& wire, std::string_view key) {
  for (const auto& [id, stage] : *wire.dialog_stage) {
    if (stage.old_id == key) return &stage;
  }
  return nullptr;
}

// Walks from the scene with a key such as "girl_7_sd" to the first Game stage. A date that comes
// before any question gives 0, which differs from the empty result for a dialog that has no date
// or no such scene.
std::optional<int> QuestionsBeforeFirstDate(const SRIStaticData& wire, int girl) {
  const SRIStaticDataDialogStage* stage = FindScene(wire, "girl_" + std::to_string(girl) + "_sd");
  int questions = 0;
  // Jumps can form a circle, which no walk longer than the whole graph escapes.
  for (size_t steps = 0; stage && steps < wire.dialog_stage->size(); ++steps) {
    if (stage->type == StageType::Game) return questions;
    if (stage->type == StageType::FirstDialogQuestion) ++questions;
    stage = Following(wire, *stage);
  }
  return std::nullopt;
}

/// A talk may end in one of her facts, which goes on with questions of its own.
int MostQuestionsInATalk(const SRIStaticData& wire, int girl) {
  const SRIStaticDataGirl& her = wire.girl->at(girl);
  int talk = 0;
  for (const auto& [id, dialog] : her.girl_dialogs)
    talk = std::max(talk, TalkQuestionsFrom(wire, dialog.next_stage_id));
  int fact = 0;
  for (const auto& [id, told] : her.girl_facts)
    fact = std::max(fact, TalkQuestionsFrom(wire, told.next_dialog_stage_id));
  return talk + fact;
}

}  // namespace velmora::localserver
