/*
 * Sends the requests that concern the player's account, from nickname and account linking to the
 * progress reset and store purchases. Each method but the reset hands one request to Perform and
 * returns the action it gets back. Where the difference is ignored, the reply's profile is not
 * applied, so the nickname is set by an effect instead. The reset chains a download of the game
 * content onto its accepted request.
 */
#include "core/data/Session.h"
#include "core/data/SettingKeys.h"
#include "engine/platform/Settings.h"
#include "server/actions/GameAction.h"
#include "wire/Store.h"

namespace velmora {
namespace {

void ForgetProgressSettings() {
  Settings& settings = Service<Settings>();
  settings.SetInt(CALENDAR_DUE_KEY, 0);
  settings.SetInt(CALENDAR_ICON_KEY, 0);
  settings.DeleteKey(LAST_PLACE_KEY);
  settings.DeleteKey(LAST_RATING_KEY);
}

}  // namespace

PendingAction NewServerManager::UpdateOneSignalId(std::string userId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerUpdateOneSignalIdRequestData{userId}),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

PendingAction NewServerManager::UpdateNickname(std::string nickname, Callback<>) {
  return Perform({.request = RequestWith(ServerUpdateNicknameRequestData{nickname}),
                  .diff = Diff::Ignored,
                  .effects = {this, [nickname] { MainData().SetNickname(nickname); }}});
}

PendingAction NewServerManager::LinkGP(int rewrite, std::string googleId, Callback<> callback) {
  return Perform({.request = RequestWith(ServerLinkGPRequestData{rewrite, googleId}),
                  .log = Format("Link google play account with rewrite = {0}", rewrite),
                  .callback = callback});
}

PendingAction NewServerManager::ResetProgress(Callback<> callback) {
  // The action that Perform returns has already succeeded when the download starts and would
  // ignore a later failure. This separate one carries the failures of both steps to the caller.
  const PendingAction reset;
  const Callback<bool> fail{this, [reset](bool isOutcomeUnknown) { reset.Fail(isOutcomeUnknown); }};
  // A difference only adds to some records, so it has to go onto fresh ones.
  const auto reloadContent = [=, this](const ServerVoidResponse& reply) {
    // Copies the reply, because the download may finish after the handler's reference to it has
    // gone.
    const auto finish = [=, this] {
      StaticData::Data().ParseServerProfileData(GetProfileDiff(reply.items));
      // Left until the content has arrived, so a reset that fails before then keeps these local
      // settings.
      ForgetProgressSettings();
      callback();
    };
    GetStaticData({this, finish}).OnFailure(fail);
  };
  Perform({.request = RequestWithoutPayload(RESET_PROGRESS_ACTION),
           .log = "Reset progress",
           .diff = Diff::Ignored,
           .effects = {this, reloadContent}})
      .OnFailure(fail);
  return reset;
}

PendingAction NewServerManager::SendEmail(std::string subject, std::string body, Callback<> callback) {
  return Perform({.request = RequestWith(ServerSendEmailRequestData{subject, body}),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

PendingAction NewServerManager::ChangeShowRateUs(bool successfullyShown, Callback<> callback) {
  return Perform({.request = RequestWith(ServerCompleteChangeShowRateUsRequestData{successfullyShown}),
                  .callback = callback});
}

PendingAction NewServerManager::OpenFacebook(Callback<> callback) {
  return Perform({.request = RequestWithoutPayload(TAKE_FACEBOOK_REWARD_ACTION),
                  .diff = Diff::Ignored,
                  .callback = callback});
}

PendingAction NewServerManager::PurchaseProduct(std::string productId, Callback<> callback) {
  // The store has its own path and request shape. Perform passes CheckCharge the text after the
  // last '=' in the path; for a path without one, npos + 1 wraps to 0 and the whole path is
  // passed.
  const auto write = [productId] { return ToJson(ServerStoreRequest{.item = {productId}}); };
  return Perform({.request = {std::string(STORE_PATH), write},
                  .charges = true,
                  .locksUi = true,
                  .check = ReplyCheck::Strict,
                  .log = "Purchase product " + productId,
                  .callback = callback});
}

}  // namespace velmora
