/*
 * Turns the server's dialog records into the groups of `DialogDatabase` and answers lookups in
 * them. Each parse method rebuilds its own part from nothing and reads nothing that another has
 * built, so their order is free. Questions and stages are first gathered by girl in a temporary
 * map, then put out in the order of the girls. Lookups by id and by key share the same helpers,
 * which take the field to compare as an argument.
 */
#include "core/data/DialogDatabase.h"

#include "engine/base/Random.h"
#include "engine/base/Service.h"
#include "wire/ContentRecords.h"

namespace velmora {

namespace {

using AnswerList = std::vector<const SRIStaticDataAnswer*>;

// Takes the list by value, so the shuffle reorders this copy of the pointers and never the source
// records.
QuestionInfo MakeQuestion(const SRIStaticDataQuestion& source, AnswerList answers) {
  // Shuffles from the back: each round settles slot `count - 1`, and the next draws from one
  // answer fewer. A list of none or one skips the loop.
  for (int count = static_cast<int>(answers.size()); count > 1; --count) {
    std::swap(answers[count - 1], answers[Random().Range(0, count)]);
  }
  QuestionInfo question{.Id = source.id, .LocalizationKey = source.title};
  for (const SRIStaticDataAnswer* answer : answers) {
    // The size before the push is the index that this answer is about to get: the third after the
    // shuffle gets 2. It has to be noted here, because the source order no longer holds.
    if (answer->is_correct) question.CorrectAnswer = static_cast<int>(question.AnswersKeys.size());
    question.AnswersKeys.push_back({.AnswerKey = answer->answer, .NextDialogId = answer->next_stage_id});
  }
  return question;
}

/// Empty pieces are kept, so an empty text is one empty parameter.
std::vector<std::string> SplitParameters(std::string_view text) {
  std::vector<std::string> pieces;
  while (true) {
    const size_t end = text.find(';');
    pieces.emplace_back(text.substr(0, end));
    // Without a further semicolon `end` is `npos`, and the piece just added was the whole rest. So
    // "a;;b" gives "a", "" and "b".
    if (end == text.npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

DialogStageInfo MakeStage(const SRIStaticDataDialogStage& source) {
  DialogStageInfo stage{.LocalizationKey = source.old_id, .Id = source.id, .Type = source.type};
  // A stage that nothing follows keeps an empty list, not a list with an empty entry.
  if (source.next_stage_id) stage.Childrens.push_back(source.next_stage_id);
  const bool isCommon = !source.girl_id;
  // An empty text gives a common stage one empty parameter, but a girl's stage none. A text that
  // is absent gives none to either.
  if (source.parameter && (isCommon || !source.parameter->empty())) {
    stage.Parameters = SplitParameters(*source.parameter);
  }
  return stage;
}

// The member pointers choose the list in the group and the field to compare, so that replicas,
// questions and stages share one search. The first group with a match ends it.
template <class Group, class T, class Field, class Value>
std::shared_ptr<T> FindInGroups(const std::vector<Group>& groups, Records<T> Group::* list, Field T::* field,
                                const Value& value) {
  for (const Group& group : groups) {
    if (auto record = FindBy(group.*list, field, value)) return record;
  }
  return nullptr;
}

template <class Field, class Value>
std::shared_ptr<DialogStageInfo> FindStage(const DialogDataStagesMain& stages, Field DialogStageInfo::* field,
                                           const Value& value) {
  if (auto common = FindBy(stages.OtherDialogStages, field, value)) return common;
  return FindInGroups(stages.GirlsDialogStages, &DialogDataStageGroup::DialogStages, field, value);
}

}  // namespace

DialogDatabase& DialogDatabase::Data() { return Service<DialogDatabase>(); }

void DialogDatabase::ParseReplicas(const IdMap<SRIStaticDataReplica>& replicas) {
  // Drops the old content and starts with one empty group, so that `back()` below is valid for the
  // first replica.
  ReplicGroups.assign(1, {});
  for (const auto& [key, replica] : replicas) {
    // Opens the next group only when another replica needs it: 450 replicas fill groups of 200,
    // 200 and 50.
    if (ReplicGroups.back().Replics.size() == REPLICS_GROUP_LIMIT) ReplicGroups.emplace_back();
    ReplicGroups.back().Replics.push_back(
        Share(ReplicInfo{.LocalizationKey = replica.value, .Id = replica.id, .Type = replica.type}));
  }
}

void DialogDatabase::ParseQuestions(const IdMap<SRIStaticDataGirl>& girls,
                                    const IdMap<SRIStaticDataQuestion>& questions,
                                    const IdMap<SRIStaticDataAnswer>& answers) {
  // Holds pointers into `answers`, valid only during this call; `MakeQuestion` copies what it
  // needs out of them.
  std::unordered_map<int, AnswerList> answersByQuestion;
  for (const auto& [key, answer] : answers) answersByQuestion[answer.question_id].push_back(&answer);

  std::unordered_map<int, Records<QuestionInfo>> questionsByGirl;
  for (const auto& [key, question] : questions) {
    questionsByGirl[question.girl_id].push_back(
        Share(MakeQuestion(question, answersByQuestion[question.id])));
  }

  // The groups follow `girls`, not the questions. A girl without questions still gets a group,
  // since `[]` supplies an empty list.
  QuestionGroups.clear();
  for (const auto& [girlId, girl] : girls)
    QuestionGroups.push_back({girlId, std::move(questionsByGirl[girlId])});
}

void DialogDatabase::ParseDialogStages(const IdMap<SRIStaticDataGirl>& girls,
                                       const IdMap<SRIStaticDataDialogStage>& stages) {
  DialogStagesMain = {};
  std::unordered_map<int, Records<DialogStageInfo>> stagesByGirl;
  for (const auto& [key, stage] : stages) {
    // Must stay a reference, so that the push reaches the stored list. The girl's id is read only
    // when there is one.
    auto& list = stage.girl_id ? stagesByGirl[*stage.girl_id] : DialogStagesMain.OtherDialogStages;
    list.push_back(Share(MakeStage(stage)));
  }
  for (const auto& [girlId, girl] : girls) {
    DialogStagesMain.GirlsDialogStages.push_back({girlId, std::move(stagesByGirl[girlId])});
  }
}

std::shared_ptr<ReplicInfo> DialogDatabase::GetReplic(int id) const {
  return FindInGroups(ReplicGroups, &DialogDataReplicGroup::Replics, &ReplicInfo::Id, id);
}

std::shared_ptr<ReplicInfo> DialogDatabase::GetReplic(std::string_view key) const {
  return FindInGroups(ReplicGroups, &DialogDataReplicGroup::Replics, &ReplicInfo::LocalizationKey, key);
}

std::shared_ptr<QuestionInfo> DialogDatabase::GetQuestion(int id) const {
  return FindInGroups(QuestionGroups, &DialogDataQuestionGroup::Questions, &QuestionInfo::Id, id);
}

std::shared_ptr<QuestionInfo> DialogDatabase::GetQuestion(std::string_view key) const {
  return FindInGroups(QuestionGroups, &DialogDataQuestionGroup::Questions, &QuestionInfo::LocalizationKey,
                      key);
}

std::shared_ptr<DialogStageInfo> DialogDatabase::GetDialogStage(std::optional<int> id) const {
  return id ? FindStage(DialogStagesMain, &DialogStageInfo::Id, *id) : nullptr;
}

// An empty key counts as no stage, even if a stage with an empty key exists.
std::shared_ptr<DialogStageInfo> DialogDatabase::GetDialogStage(std::string_view key) const {
  return key.empty() ? nullptr : FindStage(DialogStagesMain, &DialogStageInfo::LocalizationKey, key);
}

}  // namespace velmora
