#pragma once

#include <optional>
#include <string>

#include "core/data/Records.h"
#include "wire/Enums.h"

namespace velmora {

/// One spoken line.
struct ReplicInfo {
  std::string LocalizationKey;  ///< Also the id of the voice that speaks it.
  int Id = 0;
  ReplicType Type{};
};

struct AnswerInfo {
  std::string AnswerKey;
  int NextDialogId = 0;  ///< The stage that follows when this answer is chosen.
};

struct QuestionInfo {
  int Id = 0;
  std::string LocalizationKey;
  std::vector<AnswerInfo> AnswersKeys;  ///< Shuffled whenever the content is parsed.
  int CorrectAnswer = 0;                ///< An index into `AnswersKeys`.
};

/// One step of a conversation. What its parameters mean depends on its type.
struct DialogStageInfo {
  std::string LocalizationKey;  ///< The stage's key, such as "scenario_start".
  int Id = 0;
  std::vector<std::optional<int>> Childrens;  ///< The ids of the stages that follow; only the first is used.
  StageType Type{};
  std::vector<std::string> Parameters;
};

}  // namespace velmora
