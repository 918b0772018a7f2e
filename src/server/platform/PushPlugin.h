#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace velmora {

/// The stand-in for the device's push service: `Service<PushPlugin>()`. It hands out a token that stays the
/// same for an installation. No notification ever comes from outside.
class PushPlugin : public Object {
 public:
  /// Sends the token to the game in a later frame.
  void Init();
  /// Tells the game that the player has opened this notification.
  void OpenPush(const std::string& messageId);

  /// What the system handed to the game when it launched it.
  std::map<std::string, std::string> launchExtras;

 private:
  void SendToken();
};

}  // namespace velmora
