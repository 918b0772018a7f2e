#include "localserver/http/Listener.h"

#include <httplib.h>

#include <fstream>

namespace velmora::localserver {
namespace {

constexpr size_t MAX_BODY_BYTES = 64 * 1024;
constexpr size_t WORKER_THREADS = 6;
constexpr int STATUS_TOO_LARGE = 413;

HttpRequest HeadOf(const httplib::Request& request) {
  return {.IsPost = request.method == "POST",
          .Host = request.get_header_value("Host"),
          .Path = request.path,
          .Key = request.get_param_value("key"),
          .ActionName = request.get_param_value("action_name")};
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
  // An idle connection would hold a worker, and with it the server's shutdown.
  server.set_keep_alive_max_count(1);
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
    : server(std::make_unique<httplib::Server>()), port(wantedPort) {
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
