#pragma once

#include <optional>
#include <string>

#include "engine/scene/Singleton.h"

namespace velmora {

struct ZQRPushManagerListener {
  Callback<const std::string&> onTokenReceived;
  /// Gets the message's id, and whether the notification launched the game.
  Callback<const std::string&, bool> onPushOpened;
};

/// Receives the push plugin's messages, which are addressed to its node by name.
class ZQRPushManagerCallback : public Component {
 public:
  static constexpr const char* NODE_NAME = "ZQRPushManagerCallback";

  void Init(ZQRPushManagerListener newListener) { listener = std::move(newListener); }
  void OnTokenReceived(const std::string& token) const { listener.onTokenReceived(token); }
  void OnPushOpened(const std::string& messageId) const { listener.onPushOpened(messageId, false); }

 private:
  ZQRPushManagerListener listener;
};

/// The game's side of the device's push notifications.
class ZQRPushManager : public Singleton<ZQRPushManager> {
 public:
  void Init(Callback<const std::string&> onTokenReceived,
            Callback<const std::string&, bool> onPushOpened = {});
  /// The id of the notification that launched the game, if one did.
  std::optional<std::string> CheckIntent() const;
};

}  // namespace velmora
