#pragma once

#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/base/Format.h"

namespace velmora {

/// A host on the loopback that answers every request in one wrong way, and counts what it receives. With
/// `brokenPart` set, only paths that hold it are answered so; the others are sent on to `passTo`.
class BrokenHost {
 public:
  enum class Fault {
    Garbage,        ///< A body that is no JSON.
    WrongType,      ///< JSON of another shape.
    InternalError,  ///< Status 500.
    RedirectLoop,   ///< Sent to itself, again and again.
    Drip,           ///< A byte now and then, and never the end.
  };
  static constexpr int DRIP_MILLISECONDS = 50;

  explicit BrokenHost(Fault fault, std::string brokenPart = {}, std::string passTo = {})
      : fault(fault), brokenPart(std::move(brokenPart)), passTo(std::move(passTo)) {
    const auto answer = [this](const httplib::Request& request, httplib::Response& reply) {
      Answer(request, reply);
    };
    server.Get(".*", answer);
    server.Post(".*", answer);
    port = server.bind_to_any_port("127.0.0.1");
    listening = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~BrokenHost() {
    isStopping = true;
    server.stop();
    listening.join();
  }

  std::string Url() const { return Format("http://127.0.0.1:{0}", port); }
  /// The requests that it has answered wrongly.
  int Requests() const { return requests; }

 private:
  void Answer(const httplib::Request& request, httplib::Response& reply) {
    if (request.path.find(brokenPart) == std::string::npos) return reply.set_redirect(passTo + request.path);
    ++requests;
    switch (fault) {
      case Fault::Garbage: return reply.set_content("<html>Not today", "text/html");
      case Fault::WrongType:
        return reply.set_content(R"({"ServerType": "Production", "Promos": 7})", "application/json");
      case Fault::InternalError: reply.status = 500; return;
      case Fault::RedirectLoop: return reply.set_redirect(request.path);
      case Fault::Drip:
        return reply.set_chunked_content_provider(
            "application/json", [this](std::size_t, httplib::DataSink& sink) {
              std::this_thread::sleep_for(std::chrono::milliseconds(DRIP_MILLISECONDS));
              return !isStopping && sink.is_writable() && sink.write(" ", 1);
            });
    }
  }

  Fault fault;
  std::string brokenPart;
  std::string passTo;
  httplib::Server server;
  int port = 0;
  std::thread listening;
  std::atomic<int> requests = 0;
  std::atomic<bool> isStopping = false;
};

}  // namespace velmora
