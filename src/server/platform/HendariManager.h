#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "server/NewServerManager.h"

namespace velmora {

struct HendariLoginInfo;
struct HendariPerson;

/// Signs the player in with the publishing platform, and opens the game's session in that name.
class HendariManager : public Component {
 public:
  std::string UserID;
  std::string Nickname;
  std::string AccessToken;
  std::string AccessTokenSecret;

  virtual void Auth() = 0;
  /// Opens the session, then tells the server the platform's nickname.
  void OnHendariResponse(NewServerManager::AuthData auth);
};

class HendariManagerMobile : public HendariManager {
 public:
  void Auth() override;

 private:
  Routine HendariAuth();
  void SignIn(const HendariPerson& person, const HendariLoginInfo& login);
};

namespace HendariHelper {

/// This edition's manager, made on first use.
HendariManager& Manager();
inline void Auth() { Manager().Auth(); }

}  // namespace HendariHelper
}  // namespace velmora
