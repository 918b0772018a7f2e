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
    Endless,        ///< A steady stream, and never the end.
    Giant,          ///< Announces a length of a gigabyte, and sends it as fast as it can.
  };
  static constexpr int DRIP_MILLISECONDS = 50;
  /// The stream of `Endless`: 100 KB a second.
  static constexpr std::size_t STREAM_BYTES = 10'000;
  static constexpr int STREAM_MILLISECONDS = 100;
  static constexpr std::size_t GIANT_BYTES = std::size_t{1} << 30;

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

  /// What `Endless` and `Giant` send at a time; `Endless` sends it each `STREAM_MILLISECONDS`.
  std::atomic<std::size_t> streamBytes = STREAM_BYTES;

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
      case Fault::Endless:
        return reply.set_chunked_content_provider(
            "application/json",
            [this, bytes = std::string(streamBytes, ' ')](std::size_t, httplib::DataSink& sink) {
              std::this_thread::sleep_for(std::chrono::milliseconds(STREAM_MILLISECONDS));
              return !isStopping && sink.is_writable() && sink.write(bytes.data(), bytes.size());
            });
      case Fault::Giant:
        return reply.set_content_provider(GIANT_BYTES, "application/json",
                                          [this, bytes = std::string(streamBytes, ' ')](
                                              std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                            const std::size_t count =
                                                std::min(bytes.size(), GIANT_BYTES - offset);
                                            return !isStopping && sink.write(bytes.data(), count);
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
