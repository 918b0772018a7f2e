/*
 * Passes a stored token and the ids of opened notifications to the receiver component, which is
 * looked up by its node's name at each call.
 */
#include "server/platform/PushPlugin.h"

#include "engine/platform/Settings.h"
#include "engine/scene/AsyncUtil.h"
#include "server/platform/RandomToken.h"
#include "server/platform/ZQRPushManager.h"

namespace velmora {
namespace {

constexpr const char* TOKEN_SETTING = "PushToken";
constexpr int TOKEN_DIGITS = 32;

// Null if the node is absent or lacks the component; both callers then drop the message.
ZQRPushManagerCallback* FindReceiver() {
  const Ref<Node> node = Scene::Current().Root().Find(ZQRPushManagerCallback::NODE_NAME);
  return node ? node->Get<ZQRPushManagerCallback>() : nullptr;
}

}  // namespace

// The delay lets ZQRPushManager::Init report a launching notification before the token arrives.
void PushPlugin::Init() { AsyncUtil::DelayerCall({this, &PushPlugin::SendToken}, 0); }

void PushPlugin::OpenPush(const std::string& messageId) {
  if (const auto* receiver = FindReceiver()) receiver->OnPushOpened(messageId);
}

void PushPlugin::SendToken() {
  Settings& settings = Service<Settings>();
  if (!settings.HasKey(TOKEN_SETTING)) settings.SetString(TOKEN_SETTING, RandomToken(TOKEN_DIGITS));
  if (const auto* receiver = FindReceiver()) receiver->OnTokenReceived(settings.GetString(TOKEN_SETTING));
}

}  // namespace velmora
