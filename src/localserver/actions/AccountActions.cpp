// The account and the tutorial.
#include "localserver/actions/Actions.h"

namespace velmora::localserver {
namespace {

constexpr size_t MAX_NAME_BYTES = 256;
constexpr size_t MAX_LETTER_BYTES = 8192;
constexpr size_t LETTERS_KEPT = 10;
constexpr int OPENING_GIRL = 3;
constexpr int FIRST_BOARD_STEP = 1000;
constexpr std::array TUTORIAL_STEPS = {100,  110,  120,  130,  140,  150,  170,  180,  1000,
                                       1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090};

const std::string& Name(const std::string& text) {
  Require(!text.empty() && text.size() <= MAX_NAME_BYTES, "That name is empty or too long");
  return text;
}

void UpdatePushToken(Player& player, const ServerUpdateOneSignalIdRequestData& request) {
  player.progress.account.push_token = Name(request.one_signal_id);
}

void UpdateNickname(Player& player, const ServerUpdateNicknameRequestData& request) {
  player.progress.account.nickname = Name(request.nickname);
}

void LinkAccount(Player& player, const ServerLinkGPRequestData& request) {
  std::string& linked = player.progress.account.linked_account;
  Require(linked.empty() || linked == request.google_play_id || request.rewrite != 0,
          "Another account is linked");
  linked = Name(request.google_play_id);
}

void ResetProgress(Player& player) { player.StartOver(); }

/// There is nobody to send a letter to, so the latest ones stay in the save.
void SendEmail(Player& player, const ServerSendEmailRequestData& request) {
  Require(request.subject.size() + request.body.size() <= MAX_LETTER_BYTES, "That letter is too long");
  std::vector<Letter>& letters = player.progress.account.letters;
  if (letters.size() >= LETTERS_KEPT) letters.erase(letters.begin());
  letters.push_back({request.subject, request.body});
}

void UpdateRateUs(Player& player, const ServerCompleteChangeShowRateUsRequestData& request) {
  Account& account = player.progress.account;
  account.rated = account.rated || request.hide;
  account.rate_us_at = player.now + player.content.Numbers.rate_us_pause_seconds;
}

void CompleteTutorialStep(Player& player, const ServerCompleteTutorialStepRequestData& request) {
  const int step = request.tutorial_step_id;
  Require(std::ranges::count(TUTORIAL_STEPS, step) > 0, "Unknown tutorial step");
  player.NoteTutorialStep(step);
  // The hub comes after the opening, even if that date's result was lost. Played again, it would strand a
  // stage.
  if (step < FIRST_BOARD_STEP && !std::exchange(player.progress.opening_played, true)) {
    player.progress.girls[OPENING_GIRL].met = true;
  }
  // An earlier step's report may have been lost, and the client cannot play that step once the last is done.
  for (const int earlier : TUTORIAL_STEPS) {
    if (earlier < step && step < FIRST_BOARD_STEP && player.IsTutorialOver())
      player.NoteTutorialStep(earlier);
  }
  player.CatchUp();  // The schedules count from the tutorial's last step.
}

}  // namespace

void AddAccountActions(Actions& actions) {
  actions.Add(UpdatePushToken);
  actions.Add(UpdateNickname);
  actions.Add(LinkAccount);
  actions.Add(RESET_PROGRESS_ACTION, ResetProgress);
  actions.Add(SendEmail);
  actions.Add(UpdateRateUs);
  actions.Add(CompleteTutorialStep);
}

}  // namespace velmora::localserver
