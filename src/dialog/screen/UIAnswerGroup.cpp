/*
 * Fills the answer panel and reports the player's choice. Questions and unopened facts are both
 * turned into a list of offers, and each slot receives one offer with its meaning. A tap goes
 * first to the slot, which shows the verdict and updates the girl's run of right answers, then to
 * the group, which waits before passing the answer to its own callback. The selected girl is read
 * from the session, so one must be set before the panel is filled.
 */
#include "dialog/screen/UIAnswerGroup.h"

#include "core/data/Session.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "server/NewServerManager.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr char CORRECT_ANSWER_ICON[] = "correct_answer";
constexpr char WRONG_ANSWER_ICON[] = "wrong_answer";
constexpr float FADE_SECONDS = 0.3f;
/// How long the chosen answer's mark is shown.
constexpr float VERDICT_SECONDS = 1;

struct Offer {
  std::string textKey;
  ChosenAnswer meaning;
};

std::vector<Offer> AnswersTo(const QuestionInfo& question, bool areAllCorrect) {
  std::vector<Offer> offers;
  for (const AnswerInfo& answer : question.AnswersKeys) {
    // The list's size before the push is the index of the current answer, so CorrectAnswer counts
    // from zero: a value of 1 makes the second answer right. An index outside the list leaves
    // every answer wrong, unless all are correct.
    const bool isCorrect = areAllCorrect || std::ssize(offers) == question.CorrectAnswer;
    offers.push_back({answer.AnswerKey, {answer.NextDialogId, isCorrect, false, question.Id}});
  }
  return offers;
}

// Facts carry both flags: IsCorrect gives them the right-answer mark, and IsFact selects their own
// reward.
std::vector<Offer> UnopenedFacts(const GirlStaticData& girl) {
  std::vector<Offer> offers;
  for (const auto& fact : girl.Facts) {
    if (!fact->IsOpen)
      offers.push_back({fact->AnswerToOpenFactKey, {fact->NextDialogId, true, true, fact->id}});
  }
  return offers;
}

}  // namespace

void UIAnswerElement::Describe(Fields& fields) {
  fields.Required("button", button);
  fields.Required("text", text);
  fields.Required("checkBoxImage", checkBoxImage);
  fields.Required("background", background);
  fields.Required("selectedAnswer", selectedAnswer);
}

void UIAnswerElement::Init(AnswerMode answerMode, const std::string& textKey, ChosenAnswer meaning,
                           AnswerCallback onChosen, int slot) {
  mode = answerMode;
  answer = meaning;
  callback = std::move(onChosen);
  answerId = slot;
  // Looked up by text key in every mode, and empty when no fact has that key; OnButtonClick
  // therefore checks the mode too before opening anything.
  factToOpen = FindBy(MainData().SelectedGirl()->Facts, &GirlFact::AnswerToOpenFactKey, textKey);
  SetCheckedText(*text, Locale::Get(textKey));
  LocalizationManager::Instance().DisableBestFit(*text);
  button->OnClick.Clear();
  button->OnClick.Add(this, &UIAnswerElement::OnButtonClick);
  selectedAnswer->SetActive(false);
  checkBoxImage->SetActive(false);
  // Both start transparent, so that ShowFade(true) has something to fade in from.
  background->color.a = text->color.a = 0;
}

void UIAnswerElement::SetInteractable(bool interactable) { button->SetInteractable(interactable); }

void UIAnswerElement::ShowFade(bool appear, float seconds) {
  // A fade still running would go on writing the same alpha and fight the new one.
  backgroundTweener.Kill();
  textTweener.Kill();
  backgroundTweener = tween::Fade(*background, appear ? 1 : 0, seconds);
  textTweener = tween::Fade(*text, appear ? 1 : 0, seconds);
}

void UIAnswerElement::OnButtonClick() {
  checkBoxImage->SetActive(true);
  selectedAnswer->SetActive(true);
  checkBoxImage->SetSprite(SpriteById(answer.IsCorrect ? CORRECT_ANSWER_ICON : WRONG_ANSWER_ICON));

  GirlStaticData& girl = *MainData().SelectedGirl();
  if (mode == AnswerMode::GirlQuestions) {
    // One wrong answer ends the run: after two right ones, a mistake brings the count from 2 to 0.
    // Answers in a first dialog leave it untouched.
    girl.CorrectQuestionAnswersCount = answer.IsCorrect ? girl.CorrectQuestionAnswersCount + 1 : 0;
  } else if (mode == AnswerMode::UserQuestion && factToOpen) {
    Server().OpenGirlFact(girl.Id, factToOpen->id);
    // Asking for a fact uses up the run, and a new one has to be built for the next.
    girl.CorrectQuestionAnswersCount = 0;
  }
  callback(answer);
}

void UIAnswerGroup::Describe(Fields& fields) { fields.Required("answers", answers); }

void UIAnswerGroup::Init(AnswerMode mode, const QuestionInfo* question, AnswerCallback onChosen) {
  callback = std::move(onChosen);
  // Outside UserQuestion the question is dereferenced, so the caller must pass one.
  const std::vector<Offer> offers = mode == AnswerMode::UserQuestion
                                        ? UnopenedFacts(*MainData().SelectedGirl())
                                        : AnswersTo(*question, mode == AnswerMode::FirstDialogQuestion);
  if (mode == AnswerMode::UserQuestion && offers.empty()) return;

  for (int slot = 0; slot < std::ssize(answers); ++slot) {
    UIAnswerElement& element = *answers[slot];
    // Slots beyond the offers are hidden: with three slots and two offers the third goes dark.
    // Offers beyond the slots are not shown.
    element.SetActive(slot < std::ssize(offers));
    if (!element.IsActive()) continue;
    element.Init(mode, offers[slot].textKey, offers[slot].meaning,
                 {this, &UIAnswerGroup::OnAnswerButtonClick}, slot);
    element.SetInteractable(true);
    element.ShowFade(true, FADE_SECONDS);
  }
}

void UIAnswerGroup::OnAnswerButtonClick(const ChosenAnswer& answer) {
  // Blocks a second choice while the verdict is shown; Init makes the slots it fills tappable
  // again.
  for (const Ref<UIAnswerElement>& element : answers) element->SetInteractable(false);
  tween::After(VERDICT_SECONDS, this, [this, answer] {
    for (const Ref<UIAnswerElement>& element : answers) element->ShowFade(false, FADE_SECONDS);
    callback(answer);
  }).InRealTime();
}

}  // namespace velmora
