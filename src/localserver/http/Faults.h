#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velmora::localserver {

enum class FaultKind {
  Unavailable,    ///< 503, the technical works. The request is not served.
  InternalError,  ///< 500. The request is not served.
  Refuse,         ///< A reply with an error message. The request is not served.
  Drop,           ///< The connection breaks. The request is not served.
  DropReply,      ///< The request is served, and then the connection breaks.
  Garble,         ///< The request is served, and half of its reply is sent.
  Hollow,         ///< A well-formed reply whose item is empty, `{}`. The request is not served.
  Delay,          ///< The request is held for `Duration`, or until the faults are cleared.
};

/// A way in which a test wants the server to misbehave.
struct Fault {
  static constexpr int ALWAYS = -1;

  FaultKind Kind{};
  /// An action's name, or "config", "version", "session", "content", "profile", "store", "log" or a bundle's
  /// name. Empty strikes every request.
  std::string Route;
  int Times = 1;
  std::chrono::milliseconds Duration = std::chrono::minutes(1);
};

/// The faults that wait for their requests. Any thread may use it.
class Faults {
 public:
  void Add(Fault fault);
  /// Also lets the delayed requests go on.
  void Clear();
  /// Uses up the first fault for that route. A delay has passed when this returns.
  std::optional<FaultKind> Strike(const std::string& route);

 private:
  std::mutex mutex;
  std::condition_variable cleared;
  int clearings = 0;
  std::vector<Fault> waiting;
};

}  // namespace velmora::localserver
