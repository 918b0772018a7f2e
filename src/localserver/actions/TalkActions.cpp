// Talks, facts and first dialogs. The client has already shown these rewards, so they are reckoned as it
// does.
#include "localserver/actions/Actions.h"

namespace velmora::localserver {
namespace {

constexpr int TALK_ENERGY = 1;
constexpr int RIGHT_ANSWERS_FOR_A_FACT = 3;
constexpr int GIRL_ENERGY_PRICE = 100;

int PayAnswer(Player& player, int girl, int reward) {
  const int cash = player.WithGiftBonus(girl, GiftModifierType::Talk, reward);
  player.GiveItem(CASH_ITEM, cash);
  return cash;
}

void StartDialog(Player& player, const ServerStartDialogRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  Require(girl.fatigue < player.content.Balance().max_girl_energy_count, "She is too tired to talk");
  player.TakeEnergy(TALK_ENERGY);
  ++girl.fatigue;
  player.progress.talk = {request.girl_id};
}

/// The questions of scenes do not count towards a fact.
bool IsTalkQuestion(const SRIStaticData& wire, const SRIStaticDataQuestion& question) {
  return std::ranges::any_of(*wire.dialog_stage, [&](const auto& stage) {
    return stage.second.type == StageType::GirlQuestion && stage.second.parameter == question.title;
  });
}

OpenTalk& TalkWith(Player& player, int girl) {
  std::optional<OpenTalk>& talk = player.progress.talk;
  Require(talk && talk->girl == girl, "There is no talk with her");
  return *talk;
}

SRICompleteDialog CompleteDialog(Player& player, const ServerCompleteDialogRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  OpenTalk& talk = TalkWith(player, request.girl_id);
  const SRIStaticDataMainBalance& balance = player.content.Balance();
  if (request.is_fact) {
    Require(talk.unpaid_fact == request.question_id, "That fact has not just been opened");
    talk.unpaid_fact.reset();
    return {PayAnswer(player, request.girl_id, balance.fact_talk_soft_reward)};
  }

  const SRIStaticDataQuestion& question =
      Known(*player.wire.question, request.question_id, "Unknown question");
  Require(question.girl_id == request.girl_id, "That is not her question");
  if (Has(talk.answered, question.id)) {
    // A first dialog that is played again sends the answers after its date again; they were paid once.
    Require(talk.is_opening, "That question has been answered");
    return {0};
  }
  // A talk pays for what it asks, not for every question that she has.
  const bool isTalkQuestion = IsTalkQuestion(player.wire, question);
  Require(isTalkQuestion != talk.is_opening, "That question is not asked here");
  Require(talk.is_opening ||
              std::cmp_less(talk.answered.size(), MostQuestionsInATalk(player.wire, request.girl_id)),
          "This talk has asked all its questions");
  talk.answered.push_back(question.id);
  if (talk.is_opening) girl.opening_answers.push_back(question.id);
  if (isTalkQuestion) girl.right_answers = request.is_correct ? girl.right_answers + 1 : 0;
  return {PayAnswer(player, request.girl_id,
                    request.is_correct ? balance.win_talk_soft_reward : balance.lose_talk_soft_reward)};
}

void OpenGirlFact(Player& player, const ServerOpenGirlFactRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  OpenTalk& talk = TalkWith(player, request.girl_id);
  Known(*player.wire.fact, request.fact_id, "Unknown fact");
  Require(!Has(girl.facts, request.fact_id), "That fact is known already");
  Require(girl.right_answers >= RIGHT_ANSWERS_FOR_A_FACT, "That fact has not been earned");
  girl.right_answers = 0;
  girl.facts.push_back(request.fact_id);
  talk.unpaid_fact = request.fact_id;
  player.GiveMessage(FactMessageId(request.girl_id, request.fact_id));
}

/// The answers up to here have not been sent one by one; those after the date will be.
void CompleteFirstDialog(Player& player, const ServerCompleteGirlStartDialogRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  // An opening that was left during its date is played again, and a report may come twice. Either way the
  // talk that follows knows what she has paid for already: a fresh one would pay it again for nothing.
  player.progress.talk =
      OpenTalk{.girl = request.girl_id, .answered = girl.opening_answers, .is_opening = true};
  if (std::exchange(girl.met, true)) return;
  for (int left = QuestionsBeforeFirstDate(player.wire, request.girl_id).value_or(0); left > 0; --left) {
    PayAnswer(player, request.girl_id, player.content.Balance().win_talk_soft_reward);
  }
}

void RefillGirlEnergy(Player& player, const ServerRefillGirlEnergyRequestData& request) {
  GirlProgress& girl = player.Girl(request.girl_id);
  Require(girl.fatigue > 0, "She is not tired");
  if (request.is_ads) {
    WatchVideo(player);
  } else {
    player.Pay(CurrencyType::Soft, GIRL_ENERGY_PRICE);
  }
  girl.fatigue = 0;
}

}  // namespace

void AddTalkActions(Actions& actions) {
  actions.Add(StartDialog);
  actions.Add(CompleteDialog);
  actions.Add(OpenGirlFact);
  actions.Add(CompleteFirstDialog);
  actions.Add(RefillGirlEnergy);
}

}  // namespace velmora::localserver
