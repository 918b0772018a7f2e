#pragma once

#include <string_view>

#include "core/data/DialogRecords.h"
#include "engine/base/Event.h"
#include "engine/scene/Singleton.h"

namespace velmora {

/// Walks the graph of dialog stages. It shows nothing itself: the dialog screen hears of each stage, carries
/// it out, and asks for the next one, often from within that very call.
class DialogGameplayManager : public Singleton<DialogGameplayManager> {
 public:
  /// Indexes the dialog content by id, once a run.
  void Init();

  /// Leaves whatever is shown for the selected girl's room. While her figure is still on its way the player
  /// is told so and stays where they are, and this is false.
  bool ShowDialogScreen();

  /// An unknown key is logged.
  void StartDialog(std::string_view key);
  void StartDialog(int id) { StartDialogStage(id); }
  /// An unknown id or key starts nothing, silently.
  void StartDialogStage(std::optional<int> id);
  void StartDialogStage(std::string_view key);
  void StartDialogStage(std::shared_ptr<DialogStageInfo> stage);
  /// Goes on to the current stage's child, or ends the dialog when it has none.
  void NextStage();
  void EndCurrentDialog();

  /// Lets the selected girl say one of her lines of that kind. False when she has none.
  bool ShowRandomReplic(ReplicType type);

  /// Null when there is none.
  std::shared_ptr<DialogStageInfo> GetDialogStage(int id);
  std::shared_ptr<ReplicInfo> GetReplic(int id);
  std::shared_ptr<QuestionInfo> GetQuestionData(int id);

  Event<const DialogStageInfo&> OnDialogStageStarted;
  Event<> OnDialogEnded;
  Event<const ReplicInfo&> OnReplicaStarted;
  /// Never raised: a dialog begins with its first stage.
  Event<> OnDialogStarted;

 private:
  RecordMap<QuestionInfo> questions;
  RecordMap<ReplicInfo> replics;
  RecordMap<DialogStageInfo> dialogStages;
  std::shared_ptr<DialogStageInfo> currentDialogStage;
  bool inited = false;
};

/// Short for `DialogGameplayManager::Instance()`.
inline DialogGameplayManager& Dialogs() { return DialogGameplayManager::Instance(); }

}  // namespace velmora
