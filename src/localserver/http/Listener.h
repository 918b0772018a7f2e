#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace velmora::localserver {

/// How long a client has to send its whole request. One that takes longer is cut off unanswered.
inline constexpr std::chrono::seconds REQUEST_DEADLINE{3};
/// A client that reads its reply more slowly than this is cut off. The slowest mobile line that still
/// carries data does some tens of kilobytes a second, so only one that has all but stopped is below it.
inline constexpr size_t SLOWEST_READING_BYTES_A_SECOND = 2048;
/// How many bytes of a reply must be taken at that pace, so that a line that stalls for a few seconds and
/// then goes on is not cut.
inline constexpr size_t READING_WINDOW_BYTES = 16 * 1024;
/// Connections beyond this many are closed as soon as they come.
inline constexpr int MAX_CONNECTIONS = 1024;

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

/// Serves HTTP for as long as it lives, one request on each connection. One thread waits on every
/// connection at once, and only a request that has arrived whole takes one of the workers, so clients that
/// send or read slowly hold up nobody but themselves.
class Listener {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  /// Port 0 takes any free one. Throws when the address cannot be had.
  Listener(const std::string& host, int port, Handler handler);
  ~Listener();

  int Port() const { return port; }

 private:
  struct Core;

  std::unique_ptr<Core> core;
  int port = 0;
};

}  // namespace velmora::localserver
