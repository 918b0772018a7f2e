#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Routine.h"

namespace velmora {

struct HttpTransfer;

/// A shared handle to one request; `co_await` it to wait for the end. It never ends in the frame it was sent.
/// Letting go of the handle does not stop it.
class HttpRequest {
 public:
  explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer(std::move(transfer)) {}

  const std::string& Url() const;
  bool IsDone() const;
  /// How much of the reply has arrived, from 0 to 1.
  float Progress() const;

  /// No whole reply came.
  bool IsNetworkError() const;
  /// The server answered with a status of 400 or more.
  bool IsHttpError() const;
  bool HasFailed() const { return IsNetworkError() || IsHttpError(); }
  /// What went wrong, or empty. It never holds the URL, which may carry a key.
  std::string Error() const;

  /// 0 and empty until a reply has come.
  int Status() const;
  const std::string& Body() const;

  operator Wait() const {
    return Until([request = *this] { return request.IsDone(); });
  }

 private:
  std::shared_ptr<HttpTransfer> transfer;
};

/// How much a reply may carry, which sets how long the exchange may take before its first bytes: the caller
/// knows what it asks for. Every byte that arrives then adds the time that it takes at a slow mobile pace,
/// and one that falls behind that fails as an unanswered one does.
enum class ReplySize {
  Small,   ///< A configuration, an action's reply, an acknowledgement.
  Medium,  ///< A profile or the game's content.
  Large,   ///< A bundle.
};

/// Sends HTTP requests without blocking, several at once: `Service<Http>().Get(url)`.
class Http : public Object {
 public:
  Http();
  ~Http() override;

  HttpRequest Get(std::string url, ReplySize size = ReplySize::Small);
  HttpRequest Post(std::string url, std::string body, ReplySize size = ReplySize::Small,
                   const std::string& contentType = "application/json");

  /// The longest that an exchange of that size may take while nothing arrives, on the engine's real clock.
  static double DeadlineSeconds(ReplySize size);

  /// For tests: the reply to the next request whose URL holds `urlPart` is kept from its sender until
  /// `seconds` have passed on the engine's real clock. The server still gets the request at once. A reply
  /// held past the request's deadline is lost, as one that came that late would be.
  void HoldNextReply(std::string urlPart, float seconds);

  /// Whether the device is online. Loopback counts, so only a test turns this off; requests then fail.
  bool isReachable = true;
  /// Makes a frame begin by carrying out all requests, one after another in the order they were sent, so
  /// that a run on a stepped clock repeats exactly. A host that never finishes its reply would then hold the
  /// frame for ever, so a test of one turns this off.
  bool waitsForReplies = false;
  /// For tests: when set, this certificate (PEM) is the only authority that a secure host may be vouched
  /// for by, in place of the system's. Host names and certificates are checked as always.
  std::string trustedAuthority;

  /// Raised for each request, with its URL and its body.
  Event<const std::string&, const std::string&> OnSend;

 private:
  struct Hold {
    std::string urlPart;
    float seconds;
  };

  HttpRequest Send(std::string url, std::optional<std::string> body, ReplySize size,
                   const std::string& contentType);
  void Start(HttpTransfer& transfer);
  void Pump();
  /// Ends the transfers that have outrun their deadlines.
  void EndOverdue();
  void OnFrameStart();

  void* multi;
  std::vector<std::shared_ptr<HttpTransfer>> transfers;
  std::vector<Hold> holds;
};

}  // namespace velmora
