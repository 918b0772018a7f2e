#pragma once

#include <httplib.h>

#include <atomic>
#include <regex>
#include <thread>

#include "engine/base/Format.h"

namespace velmora {

/// A host on the loopback that answers every request in one wrong way, and counts what it receives. With
/// `brokenPart` set, only paths that hold it are answered so; the others go on to `passTo`: a GET by a
/// redirect, a POST (which no client sends on so) through this host. Clearing `isBroken` heals it: then every
/// request goes on, and those that it holds are let go.
class BrokenHost {
 public:
  enum class Fault {
    Garbage,         ///< A body that is no JSON.
    WrongType,       ///< JSON of another shape.
    InternalError,   ///< Status 500.
    RedirectLoop,    ///< Sent to itself, again and again.
    Drip,            ///< A byte now and then, and never the end.
    Endless,         ///< A steady stream, and never the end.
    Giant,           ///< Announces a length of a gigabyte, and sends it as fast as it can.
    Silent,          ///< Takes the request and never answers.
    CutShort,        ///< Announces more than it sends, and closes the connection midway.
    RedirectAway,    ///< Sent to another host, where nobody listens.
    RedirectToFile,  ///< Sent to a file of the device's own.
    HugeNumbers,     ///< The reply from `passTo`, but every number in it far past what any field can hold.
    HeaderFlood,     ///< Megabytes of headers before the body.
  };
  static constexpr int DRIP_MILLISECONDS = 50;
  /// The stream of `Endless`: 100 KB a second.
  static constexpr std::size_t STREAM_BYTES = 10'000;
  static constexpr int STREAM_MILLISECONDS = 100;
  static constexpr std::size_t GIANT_BYTES = std::size_t{1} << 30;
  /// Of `HeaderFlood`, each of 64 bytes.
  static constexpr int FLOOD_HEADERS = 100'000;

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

  const Fault fault;
  /// What `Endless` and `Giant` send at a time; `Endless` sends it each `STREAM_MILLISECONDS`.
  std::atomic<std::size_t> streamBytes = STREAM_BYTES;
  std::atomic<bool> isBroken = true;

 private:
  /// Whether it is to stop whatever it was doing.
  bool IsLettingGo() const { return isStopping || !isBroken; }

  /// The request, as `passTo` answers it.
  void PassOn(const httplib::Request& request, httplib::Response& reply) const {
    httplib::Client client(passTo);
    const httplib::Result passed =
        request.method == "POST"
            ? client.Post(request.target, request.body, request.get_header_value("Content-Type"))
            : client.Get(request.target);
    if (!passed) {
      reply.status = 502;
      return;
    }
    reply.status = passed->status;
    reply.set_content(passed->body, passed->get_header_value("Content-Type"));
  }

  void Answer(const httplib::Request& request, httplib::Response& reply) {
    if (!isBroken || request.path.find(brokenPart) == std::string::npos) {
      if (request.method == "POST") return PassOn(request, reply);
      return reply.set_redirect(passTo + request.target);
    }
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
              return !IsLettingGo() && sink.is_writable() && sink.write(" ", 1);
            });
      case Fault::Endless:
        return reply.set_chunked_content_provider(
            "application/json",
            [this, bytes = std::string(streamBytes, ' ')](std::size_t, httplib::DataSink& sink) {
              std::this_thread::sleep_for(std::chrono::milliseconds(STREAM_MILLISECONDS));
              return !IsLettingGo() && sink.is_writable() && sink.write(bytes.data(), bytes.size());
            });
      case Fault::Giant:
        return reply.set_content_provider(GIANT_BYTES, "application/json",
                                          [this, bytes = std::string(streamBytes, ' ')](
                                              std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                            const std::size_t count =
                                                std::min(bytes.size(), GIANT_BYTES - offset);
                                            return !isStopping && sink.write(bytes.data(), count);
                                          });
      case Fault::Silent:
        while (!IsLettingGo()) std::this_thread::sleep_for(std::chrono::milliseconds(DRIP_MILLISECONDS));
        reply.status = 500;
        return;
      case Fault::CutShort:
        return reply.set_content_provider(CUT_PART.size() * 2, "application/json",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                            sink.write(CUT_PART.data(), CUT_PART.size());
                                            return false;
                                          });
      case Fault::RedirectAway: return reply.set_redirect("http://127.0.0.1:1" + request.target);
      case Fault::RedirectToFile: return reply.set_redirect("file:///etc/hostname");
      case Fault::HugeNumbers: {
        PassOn(request, reply);
        static const std::regex number(R"(([:\[,]\s*)-?\d+(\.\d+)?([eE][-+]?\d+)?)");
        reply.body = std::regex_replace(reply.body, number, "$011e300");
        return;
      }
      case Fault::HeaderFlood:
        for (int header = 0; header < FLOOD_HEADERS; ++header)
          reply.set_header("X-Pad", std::string(55, 'h'));
        return reply.set_content("{}", "application/json");
    }
  }

  /// What `CutShort` sends of the twice as much that it announces.
  static constexpr std::string_view CUT_PART = R"({"items": [{"item": )";

  std::string brokenPart;
  std::string passTo;
  httplib::Server server;
  int port = 0;
  std::thread listening;
  std::atomic<int> requests = 0;
  std::atomic<bool> isStopping = false;
};

}  // namespace velmora
