#pragma once

#include "core/data/GirlRecords.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;
class Image;
class Text;

enum class AnswerMode {
  /// She asks, and one answer is right.
  GirlQuestions = 0,
  /// The player picks a fact to ask her about.
  UserQuestion = 1,
  /// She asks, and every answer is right.
  FirstDialogQuestion = 2
};

/// What choosing an answer means.
struct ChosenAnswer {
  int NextStageId = 0;
  bool IsCorrect = false;
  bool IsFact = false;
  /// For a fact, the fact's id.
  std::optional<int> QuestionId;
};
using AnswerCallback = Callback<const ChosenAnswer&>;

/// One slot of the answer panel. A tap marks it right or wrong and keeps the girl's run of right answers.
class UIAnswerElement : public Component {
 public:
  void Init(AnswerMode answerMode, const std::string& textKey, ChosenAnswer meaning, AnswerCallback onChosen,
            int slot);
  void SetInteractable(bool interactable);
  void ShowFade(bool appear, float seconds);

  void Describe(Fields& fields) override;

 private:
  void OnButtonClick();

  Ref<Button> button;
  Ref<Text> text;
  Ref<Image> checkBoxImage;
  Ref<Image> background;
  Ref<Image> selectedAnswer;

  AnswerMode mode{};
  ChosenAnswer answer;
  AnswerCallback callback;
  int answerId = 0;
  std::shared_ptr<GirlFact> factToOpen;
  Tween backgroundTweener, textTweener;
};

/// The panel of answers to a question, or of the facts that the player may ask about.
class UIAnswerGroup : public Component {
 public:
  /// The facts need no question. The callback comes a second after the tap.
  void Init(AnswerMode mode, const QuestionInfo* question, AnswerCallback onChosen);

  void Describe(Fields& fields) override;

 private:
  void OnAnswerButtonClick(const ChosenAnswer& answer);

  std::vector<Ref<UIAnswerElement>> answers;
  AnswerCallback callback;
};

}  // namespace velmora
