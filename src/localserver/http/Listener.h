#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace velmora::localserver {

/// How long a client has to send its whole request. One that takes longer is cut off unanswered.
inline constexpr std::chrono::seconds REQUEST_DEADLINE{3};

struct HttpRequest {
  bool IsPost = false;
  std::string Host;          ///< As the client wrote it.
  std::string LocalAddress;  ///< The numbers of the address that the connection came in on.
  std::string Path;          ///< Decoded, without the query.
  std::string Key;
  std::string ActionName;
  std::string RequestId;  ///< The client's name for a request that it may send again; empty without one.
  std::string Body;
};

enum class HttpStatus {
  Ok = 200,
  Unauthorized = 401,
  NotFound = 404,
  InternalError = 500,
  Unavailable = 503
};

struct HttpReply {
  HttpStatus Status = HttpStatus::Ok;
  std::string Body;
  std::string ContentType = "application/json";
  bool BreaksOff = false;      ///< The connection is closed before the body.
  std::filesystem::path File;  ///< Sent piece by piece, in place of the body.
};

/// Serves HTTP on threads of its own for as long as it lives, one request on each connection.
class Listener {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  /// Port 0 takes any free one. Throws when the address cannot be had.
  Listener(const std::string& host, int port, Handler handler);
  ~Listener();

  int Port() const { return port; }

 private:
  std::unique_ptr<httplib::Server> server;
  int port;
  std::thread thread;
};

}  // namespace velmora::localserver
