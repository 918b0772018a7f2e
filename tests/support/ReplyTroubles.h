#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "localserver/LocalServer.h"

namespace velmora {

/// One way in which the exchange of a purchase goes wrong, for a table of cases: what the server is made to
/// do to the action, how often the client sends it then, and whether the server has it paid in the end.
struct ReplyTrouble {
  const char* name;
  std::function<void(localserver::LocalServer& server, const std::string& action)> cause;
  size_t sendings;
  bool isPaid;
};

/// The quests as the server has them, to compare: what does not go through counts for none.
inline std::string SavedQuests(localserver::LocalServer& server) {
  return ToJson(server.SavedProgress().quests);
}

/// What the game logs when the server fails a request, as one of the troubles below has it do. A test of the
/// table allows it.
inline constexpr char SERVER_FAILURE_ERROR[] = "The server could not answer";

/// The ways that every purchase has to come through with nothing lost and nothing paid twice.
inline std::vector<ReplyTrouble> ReplyTroubles() {
  using localserver::FaultKind;
  return {
      {"refused", [](auto& server, auto& action) { server.AddFault({FaultKind::Refuse, action}); }, 1, false},
      {"server error",
       [](auto& server, auto& action) { server.AddFault({FaultKind::InternalError, action}); }, 1, false},
      {"reply lost", [](auto& server, auto& action) { server.AddFault({FaultKind::DropReply, action}); }, 2,
       true},
      {"server error after a lost reply",
       [](auto& server, auto& action) {
         server.AddFault({FaultKind::DropReply, action});
         server.AddFault({FaultKind::InternalError, action});
       },
       3, true},
  };
}

}  // namespace velmora
