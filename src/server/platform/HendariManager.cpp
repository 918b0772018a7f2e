/*
 * Signs the player in through one routine: it waits until the account is kept on the disk and a
 * login has an id, asks for the matching profile, and opens the server session with both. A failed
 * account or an absent profile ends in FailLoading instead.
 */
#include "server/platform/HendariManager.h"

#include "core/data/StaticData.h"
#include "server/platform/HendariSdk.h"

namespace velmora {

void HendariManager::OnHendariResponse(NewServerManager::AuthData auth) {
  Server().ConnectWithHendari(std::move(auth), {this, [this] { Server().UpdateNickname(Nickname); }});
}

void HendariManagerMobile::Auth() { StartRoutine(HendariAuth()); }

Routine HendariManagerMobile::HendariAuth() {
  HendariSdk& sdk = Service<HendariSdk>();
  // Starts as Failed, so that an Initialize that returns false skips the wait and goes straight to
  // the failure branch.
  HendariSdk::Keeping keeping = HendariSdk::Keeping::Failed;
  if (sdk.Initialize()) {
    co_await Until([&] { return (keeping = sdk.Keep()) != HendariSdk::Keeping::Writing; });
  }
  if (keeping == HendariSdk::Keeping::Failed) {
    Server().FailLoading();
    co_return;
  }
  co_await Until([&sdk] { return sdk.LoginInfo() && !sdk.LoginInfo()->userId.empty(); });

  // The profile arrives in a later frame, after this routine has ended, so the callback carries
  // its own copy of the login.
  const HendariLoginInfo login = *sdk.LoginInfo();
  sdk.RequestProfile(login.userId, {this, [this, login](const std::optional<HendariPerson>& person) {
                                      person ? SignIn(*person, login) : Server().FailLoading();
                                    }});
}

void HendariManagerMobile::SignIn(const HendariPerson& person, const HendariLoginInfo& login) {
  Nickname = person.nickname;
  StaticData::Data().Profile.Nickname = person.nickname;
  UserID = person.id;
  AccessToken = login.token;
  AccessTokenSecret = login.tokenSecret;
  // The server expects the pair crosswise.
  OnHendariResponse({.ID = UserID,
                     .NickName = Nickname,
                     .Token = AccessTokenSecret,
                     .Secret = AccessToken,
                     .ClientType = "mobile"});
}

HendariManager& HendariHelper::Manager() {
  Node& root = Scene::Current().Root();
  auto* manager = root.GetBelow<HendariManager>();
  // The lookup is by base type, so the component added here is the one that the next call finds.
  return manager ? *manager : root.AddChild("HendariManager").Add<HendariManagerMobile>();
}

}  // namespace velmora
