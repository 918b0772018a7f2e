#include "localserver/http/Listener.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>

#include <fstream>

namespace velmora::localserver {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr size_t MAX_BODY_BYTES = 64 * 1024;
/// Each slow client holds one until its deadline, and the game's own requests must still find one free.
constexpr size_t WORKER_THREADS = 32;
constexpr std::chrono::seconds WRITE_WAIT{5};
constexpr size_t READ_BUFFER_BYTES = 4096;
constexpr int STATUS_TOO_LARGE = 413;

/// Waits until the socket is ready for `events`, at most `time`.
bool Await(socket_t socket, short events, SteadyClock::duration time) {
  const SteadyClock::time_point until = SteadyClock::now() + time;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - SteadyClock::now());
    pollfd watched{.fd = socket, .events = events};
    const int ready = poll(&watched, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    if (ready >= 0 || errno != EINTR) return ready > 0;
  }
}

/// The numbers of an address, as a Host header would give them.
std::string NumbersOf(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof(text));
    return std::string("[") + text + "]";
  }
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof(text));
  return text;
}

int PortOf(const sockaddr_storage& address) {
  return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                                             : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

/// One connection, which has until its deadline to deliver the whole request. The library's own limit holds
/// for each read alone, so a client that sends a byte now and then would keep a worker for ever.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(socket_t socket, SteadyClock::time_point deadline) : sock(socket), deadline(deadline) {}

  bool is_readable() const override {
    // A client that keeps sending would always have a byte ready.
    const SteadyClock::duration left = deadline - SteadyClock::now();
    return left > SteadyClock::duration::zero() && (next < end || Await(sock, POLLIN, left));
  }
  bool is_writable() const override { return Await(sock, POLLOUT, WRITE_WAIT); }

  ssize_t read(char* bytes, size_t size) override {
    if (next == end) {
      if (!is_readable()) return -1;
      const ssize_t received = recv(sock, buffer.data(), buffer.size(), 0);
      if (received <= 0) return received;
      next = 0;
      end = static_cast<size_t>(received);
    }
    const size_t given = std::min(size, end - next);
    std::copy_n(buffer.data() + next, given, bytes);
    next += given;
    return static_cast<ssize_t>(given);
  }

  ssize_t write(const char* bytes, size_t size) override {
    if (!is_writable()) return -1;
    return send(sock, bytes, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
  socket_t socket() const override { return sock; }

 private:
  template <class Query>
  void Describe(Query query, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (query(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    ip = NumbersOf(address);
    port = PortOf(address);
  }

  const socket_t sock;
  const SteadyClock::time_point deadline;
  std::array<char, READ_BUFFER_BYTES> buffer;
  size_t next = 0;
  size_t end = 0;
};

/// Serves one request on each connection, read by its deadline.
class DeadlineServer final : public httplib::Server {
 private:
  bool process_and_close_socket(socket_t socket) override {
    DeadlineStream stream(socket, SteadyClock::now() + REQUEST_DEADLINE);
    bool isClosed = false;
    const bool isServed = process_request(stream, true, isClosed, nullptr);
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return isServed;
  }
};

HttpRequest HeadOf(const httplib::Request& request) {
  return {.IsPost = request.method == "POST",
          .Host = request.get_header_value("Host"),
          .LocalAddress = request.local_addr,
          .Path = request.path,
          .Key = request.get_param_value("key"),
          .ActionName = request.get_param_value("action_name"),
          .RequestId = request.get_param_value("request_id")};
}

void SendFile(const HttpReply& reply, httplib::Response& response) {
  const auto file = std::make_shared<std::ifstream>(reply.File, std::ios::binary | std::ios::ate);
  const auto sendPiece = [file](size_t offset, size_t length, httplib::DataSink& sink) {
    std::array<char, 1 << 16> piece;
    const size_t size = std::min(length, piece.size());
    return file->seekg(offset).read(piece.data(), size) && sink.write(piece.data(), size);
  };
  if (file->tellg() > 0) response.set_content_provider(file->tellg(), reply.ContentType, sendPiece);
}

void Send(HttpReply reply, httplib::Response& response) {
  response.status = static_cast<int>(reply.Status);
  if (reply.BreaksOff) {
    response.set_content_provider(1, reply.ContentType,
                                  [](size_t, size_t, httplib::DataSink&) { return false; });
    return;
  }
  if (!reply.File.empty()) return SendFile(reply, response);
  if (reply.Body.empty()) return;
  // Given as a provider, the body is sent as it is: compressing it would take longer than the loopback does.
  const auto body = std::make_shared<std::string>(std::move(reply.Body));
  response.set_content_provider(
      body->size(), reply.ContentType, [body](size_t offset, size_t length, httplib::DataSink& sink) {
        const std::string_view part = std::string_view(*body).substr(std::min(offset, body->size()), length);
        return !part.empty() && sink.write(part.data(), part.size());
      });
}

void Configure(httplib::Server& server) {
  server.new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
  server.set_payload_max_length(MAX_BODY_BYTES);
  server.set_tcp_nodelay(true);
  // The library's default would let a second server share the port unnoticed.
  server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
}

void Route(httplib::Server& server, const Listener::Handler& handler) {
  server.Get(".*", [handler](const httplib::Request& request, httplib::Response& response) {
    Send(handler(HeadOf(request)), response);
  });
  // The body is read here because the library's limit does not hold for chunked or compressed ones.
  server.Post(".*", [handler](const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& read) {
    HttpRequest whole = HeadOf(request);
    const bool fits = !request.is_multipart_form_data() && read([&whole](const char* bytes, size_t count) {
      whole.Body.append(bytes, count);
      return whole.Body.size() <= MAX_BODY_BYTES;
    });
    if (fits) {
      Send(handler(whole), response);
    } else {
      response.status = STATUS_TOO_LARGE;
    }
  });
}

}  // namespace

Listener::Listener(const std::string& host, int wantedPort, Handler handler)
    : server(std::make_unique<DeadlineServer>()), port(wantedPort) {
  Configure(*server);
  Route(*server, handler);
  if (wantedPort == 0) port = server->bind_to_any_port(host);
  if (port < 0 || (wantedPort != 0 && !server->bind_to_port(host, port))) {
    throw std::runtime_error("Cannot listen on " + host + ":" + std::to_string(wantedPort));
  }
  thread = std::thread([this] { server->listen_after_bind(); });
  // A server that is not running yet would ignore the order to stop.
  while (!server->is_running()) std::this_thread::yield();
}

Listener::~Listener() {
  server->stop();
  thread.join();
}

}  // namespace velmora::localserver
