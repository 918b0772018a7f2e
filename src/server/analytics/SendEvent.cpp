#include "server/NewServerManager.h"
#include "server/transport/ProcessQueueData.h"

namespace velmora {

void NewServerManager::SendEvent(const ServerAnalyticRequestItem& item) {
  // This one path has no leading slash.
  Fire({.token = Token(),
        .path = "api/log/",
        .request = ToJson(ServerAnalyticRequest{.item = item}),
        .callback = ReplyStep<ServerAnalyticResponse>([](const ServerAnalyticResponse&) {})});
}

}  // namespace velmora
