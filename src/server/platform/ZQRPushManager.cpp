/*
 * Puts the game's callbacks into a receiver node under the scene's root, starts the plugin that
 * calls them, and then reports the notification that launched the game, if there was one.
 */
#include "server/platform/ZQRPushManager.h"

#include "server/platform/PushPlugin.h"

namespace velmora {

void ZQRPushManager::Init(Callback<const std::string&> onTokenReceived,
                          Callback<const std::string&, bool> onPushOpened) {
  // A restart of the game comes here again, and the plugin knows only one receiver.
  Node& root = Scene::Current().Root();
  auto* receiver = root.GetBelow<ZQRPushManagerCallback>();
  if (!receiver) receiver = &root.AddChild(ZQRPushManagerCallback::NODE_NAME).Add<ZQRPushManagerCallback>();
  // The second callback is copied, not moved, because it is called once more below.
  receiver->Init({std::move(onTokenReceived), onPushOpened});

  Service<PushPlugin>().Init();

  const std::optional<std::string> messageId = CheckIntent();
  // True marks a launch; openings that come through the receiver pass false.
  if (messageId && !messageId->empty()) onPushOpened(*messageId, true);
}

std::optional<std::string> ZQRPushManager::CheckIntent() const {
  const auto& extras = Service<PushPlugin>().launchExtras;
  const auto messageId = extras.find("messageId");
  Console::Info(Format("has extra {0}", messageId != extras.end()));
  if (messageId == extras.end()) return std::nullopt;
  Console::Info("messageId " + messageId->second);
  return messageId->second;
}

}  // namespace velmora
