/*
 * Holds the current dialog stage and moves it along, announcing each stage to listeners. Every way
 * of starting a stage by id or key ends in the overload that takes the record, which stores it and
 * raises the event. Listeners then call `NextStage`, which starts the first child or announces the
 * end. Separate indexes by id, built on first need, serve the lookups of stages, lines and
 * questions.
 */
#include "dialog/runner/DialogGameplayManager.h"

#include "core/data/DialogDatabase.h"
#include "core/data/GirlRecords.h"
#include "core/data/Session.h"
#include "core/log/MainLogger.h"
#include "core/sound/SoundManager.h"
#include "dialog/screen/UIDialogController.h"
#include "engine/base/Random.h"
#include "girls/figure/UIGirl.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

/// Of two records with one id the first stays.
template <class Record>
void AddById(RecordMap<Record>& index, const Records<Record>& records, std::string_view kind) {
  for (const std::shared_ptr<Record>& record : records) {
    if (index.Find(record->Id)) {
      Console::Warning(Format("{0} with id {1} already added to dictionary", kind, record->Id));
    } else {
      index[record->Id] = record;
    }
  }
}

}  // namespace

void DialogGameplayManager::Init() {
  // Sets the flag and tests its old value in one go, so the getters can call this each time and
  // the index is built once.
  if (std::exchange(inited, true)) return;
  const DialogDatabase& database = DialogDatabase::Data();
  for (const auto& group : database.QuestionGroups) AddById(questions, group.Questions, "Question");
  for (const auto& group : database.ReplicGroups) AddById(replics, group.Replics, "Replica");
  // General stages and the girls' stages share one index. With an id in both, the general one wins
  // because it is added first.
  AddById(dialogStages, database.DialogStagesMain.OtherDialogStages, "Dialog stage");
  for (const auto& group : database.DialogStagesMain.GirlsDialogStages) {
    AddById(dialogStages, group.DialogStages, "Dialog stage");
  }
}

bool DialogGameplayManager::ShowDialogScreen() {
  // Checked before any window is hidden, so that a refusal leaves the screen as it was. Without a
  // selected girl there is no figure to wait for.
  if (const auto girl = MainData().SelectedGirl(); girl && !IsFigureReady(*girl)) return false;
  UIManager::Instance().HideAllWindows();
  UIManager::Instance().ShowWindow<UIDialogController>();
  return true;
}

void DialogGameplayManager::StartDialog(std::string_view key) {
  // Searches the index without calling `Init`, unlike the getters. Before `Init` has run the index
  // is empty and any key ends in the warning.
  for (const auto& [id, stage] : dialogStages) {
    if (stage->LocalizationKey == key) return StartDialogStage(id);
  }
  MainLogger::LogFormat(LogErrorType::Warning, "Can't find LocalizationKey {0} in dialog stages list", key);
}

void DialogGameplayManager::StartDialogStage(std::optional<int> id) {
  // Asks the database directly, so this works without the index.
  StartDialogStage(DialogDatabase::Data().GetDialogStage(id));
}

void DialogGameplayManager::StartDialogStage(std::string_view key) {
  StartDialogStage(DialogDatabase::Data().GetDialogStage(key));
}

void DialogGameplayManager::StartDialogStage(std::shared_ptr<DialogStageInfo> stage) {
  if (!stage) return;
  // Stored before the event, since a listener may call `NextStage` from within it and that reads
  // `currentDialogStage`. Such a nested call replaces the member, while the `stage` parameter
  // keeps this record alive until the event has returned.
  currentDialogStage = stage;
  OnDialogStageStarted.Raise(*stage);
}

void DialogGameplayManager::NextStage() {
  if (!currentDialogStage) return;
  if (currentDialogStage->Childrens.empty()) return OnDialogEnded.Raise();
  // Only the first child is followed. To take another branch, a caller has to start that stage
  // itself.
  StartDialogStage(currentDialogStage->Childrens.front());
}

void DialogGameplayManager::EndCurrentDialog() {
  OnDialogEnded.Raise();
  // From here on a late `NextStage` does nothing.
  currentDialogStage = nullptr;
}

bool DialogGameplayManager::ShowRandomReplic(ReplicType type) {
  const std::shared_ptr<GirlStaticData> girl = MainData().SelectedGirl();
  if (!girl) return false;
  // A copy of the list, so that filtering leaves the girl's own lines alone.
  Records<ReplicInfo> candidates = girl->Replics;
  std::erase_if(candidates, [type](const auto& line) { return line->Type != type; });
  if (candidates.empty()) return false;

  const ReplicInfo& line = *candidates[Random().Range(0, static_cast<int>(candidates.size()))];
  SoundManager::Instance().PlayReplica(line.LocalizationKey, girl, true);
  OnReplicaStarted.Raise(line);
  return true;
}

std::shared_ptr<DialogStageInfo> DialogGameplayManager::GetDialogStage(int id) {
  Init();
  std::shared_ptr<DialogStageInfo> stage = FindById(dialogStages, id);
  if (!stage) {
    MainLogger::LogFormat(LogErrorType::CriticalError,
                          "Dialog stage with id {0} does not find in dialog stages list!", id);
  }
  return stage;
}

std::shared_ptr<ReplicInfo> DialogGameplayManager::GetReplic(int id) {
  Init();
  // A missing line is not logged, unlike a missing stage or question, so the caller has to check
  // for null.
  return FindById(replics, id);
}

std::shared_ptr<QuestionInfo> DialogGameplayManager::GetQuestionData(int id) {
  Init();
  std::shared_ptr<QuestionInfo> question = FindById(questions, id);
  if (!question) Console::Error(Format("Question data does not find for id {0}", id));
  return question;
}

}  // namespace velmora
