/*
 * Init adds the receiving component under the scene's root and stores both callbacks in a shared
 * service, from which the handlers fetch them at each call.
 */
#include "server/platform/iOSNotificationsWrapper.h"

#include "engine/base/Service.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

struct SharedCallbacks {
  Callback<const std::string&> onTokenReceived;
  Callback<const std::string&> onPushOpened;
};

}  // namespace

void iOSNotificationsWrapper::Init(Callback<const std::string&> onTokenReceived,
                                   Callback<const std::string&> onPushOpened) {
  Scene::Current().Root().AddChild(NODE_NAME).Add<iOSNotificationsWrapper>();
  // Replaces both callbacks together, so those of an earlier Init are not called any more.
  Service<SharedCallbacks>() = {std::move(onTokenReceived), std::move(onPushOpened)};
}

void iOSNotificationsWrapper::OnReceiveNotificationToken(const std::string& token) const {
  Service<SharedCallbacks>().onTokenReceived(token);
}

void iOSNotificationsWrapper::OnPushNotificationOpened(const std::string& messageId) const {
  Service<SharedCallbacks>().onPushOpened(messageId);
}

}  // namespace velmora
