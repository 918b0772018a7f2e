#pragma once

#include <string_view>

#include "core/data/DialogRecords.h"

namespace velmora {

struct SRIStaticDataAnswer;
struct SRIStaticDataDialogStage;
struct SRIStaticDataGirl;
struct SRIStaticDataQuestion;
struct SRIStaticDataReplica;

struct DialogDataReplicGroup {
  Records<ReplicInfo> Replics;
};

struct DialogDataQuestionGroup {
  int GirlId = 0;
  Records<QuestionInfo> Questions;
};

struct DialogDataStageGroup {
  int GirlId = 0;
  Records<DialogStageInfo> DialogStages;
};

struct DialogDataStagesMain {
  std::vector<DialogDataStageGroup> GirlsDialogStages;
  Records<DialogStageInfo> OtherDialogStages;  ///< The common stages, which name no girl.
};

/// The material of every conversation, in the server's order. It starts empty and is rebuilt with the
/// content. A lookup gives the first match over all girls, common stages first, or null.
struct DialogDatabase {
  static constexpr std::string_view FILE_NAME = "DialogDatabase";
  static constexpr size_t REPLICS_GROUP_LIMIT = 200;

  static DialogDatabase& Data();

  std::vector<DialogDataReplicGroup> ReplicGroups;
  std::vector<DialogDataQuestionGroup> QuestionGroups;  ///< One for each girl.
  DialogDataStagesMain DialogStagesMain;

  void ParseReplicas(const IdMap<SRIStaticDataReplica>& replicas);
  /// Shuffles the answers anew. Questions and stages of girls who are not in `girls` are left out.
  void ParseQuestions(const IdMap<SRIStaticDataGirl>& girls, const IdMap<SRIStaticDataQuestion>& questions,
                      const IdMap<SRIStaticDataAnswer>& answers);
  void ParseDialogStages(const IdMap<SRIStaticDataGirl>& girls,
                         const IdMap<SRIStaticDataDialogStage>& stages);

  std::shared_ptr<ReplicInfo> GetReplic(int id) const;
  std::shared_ptr<ReplicInfo> GetReplic(std::string_view key) const;
  std::shared_ptr<QuestionInfo> GetQuestion(int id) const;
  std::shared_ptr<QuestionInfo> GetQuestion(std::string_view key) const;
  std::shared_ptr<DialogStageInfo> GetDialogStage(std::optional<int> id) const;
  std::shared_ptr<DialogStageInfo> GetDialogStage(std::string_view key) const;
};

}  // namespace velmora
