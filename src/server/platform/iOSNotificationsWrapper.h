#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

/// Receives the notifications of the iOS edition, which are addressed to its node by name. This edition does
/// not start it.
class iOSNotificationsWrapper : public Component {
 public:
  static constexpr const char* NODE_NAME = "iOSNotificationsWrapper_KEEP";

  static void Init(Callback<const std::string&> onTokenReceived, Callback<const std::string&> onPushOpened);
  /// The hook that starts the native side, which this edition does not have.
  static void InitiOSNotificationsWrapper() {}

  void OnReceiveNotificationToken(const std::string& token) const;
  void OnPushNotificationOpened(const std::string& messageId) const;
};

}  // namespace velmora
