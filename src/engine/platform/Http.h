#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Routine.h"

namespace velmora {

class RetryPause;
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
  /// The reply was, or announced itself, longer than the ceiling of its size. It is a network error too:
  /// nothing of it is kept.
  bool IsTooLarge() const;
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

/// How much a reply may carry: the caller knows what it asks for. The size sets two limits on an exchange.
/// - A deadline on the engine's real clock: `DeadlineSeconds` after the request was sent (and after the
///   pauses of any redirects), moved on by one second for every 16 KiB of the reply that has arrived, a slow
///   mobile pace. A reply that keeps its bytes back fails there as an unanswered one does, while a bundle
///   that keeps up that pace is never cut off, however large. The bytes of a smaller reply buy no more than
///   its deadline again, so that one that streams on without end is given up at twice its deadline. A
///   bundle whose length is given (`GetOptions::ceilingBytes`) ends, besides, once that length would have
///   come at that pace, and half a minute more: one whose bytes come just fast enough never to stand still
///   does not take the ten minutes of its size.
/// - A ceiling of bytes, `CeilingBytes` or the caller's own: a reply that announces more, or grows past it,
///   fails at once and nothing of it is kept. So no exchange outlasts its seconds plus the time that its
///   ceiling's bytes buy.
/// Besides, a connection must be made within 15 seconds, and a reply that gets less than 16 KiB in any 30
/// seconds of the engine's real clock (a host that accepts and never answers, or lets out a byte now and
/// then) fails whatever time it has left, as does a transfer that stands still for a minute of the wall
/// clock.
enum class ReplySize {
  Small,   ///< A configuration, an action's reply, an acknowledgement.
  Medium,  ///< A profile or the game's content.
  Large,   ///< A bundle.
};

/// What a GET may add to its size.
struct GetOptions {
  /// When not 0, the ceiling in place of its size's: the length that the caller knows the reply has (a
  /// bundle's, from the manifest), or the most that it can need.
  std::size_t ceilingBytes = 0;
  /// When given, each redirect is followed only after the next of these pauses, as though it were a new
  /// attempt, so that a host that sends the request round in circles is asked no more often than a failing
  /// one. Without it redirects are followed at once.
  std::shared_ptr<RetryPause> redirectPause;
};

/// Sends HTTP requests without blocking, several at once: `Service<Http>().Get(url)`.
class Http : public Object {
 public:
  Http();
  ~Http() override;

  HttpRequest Get(std::string url, ReplySize size = ReplySize::Small, GetOptions options = {});
  HttpRequest Post(std::string url, std::string body, ReplySize size = ReplySize::Small,
                   const std::string& contentType = "application/json");

  /// The deadline of an exchange of that size while none of its reply has come, in seconds after it was sent.
  static double DeadlineSeconds(ReplySize size);
  /// The most that a reply of that size may hold.
  static std::size_t CeilingBytes(ReplySize size);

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
                   const std::string& contentType, GetOptions options);
  void Start(HttpTransfer& transfer);
  /// Sends a transfer that has come to a redirect on to its target after its pause, or fails it.
  void Redirect(HttpTransfer& transfer);
  void Pump();
  /// Ends the transfers that have outrun their deadlines.
  void EndOverdue();
  void OnFrameStart();

  void* multi;
  std::vector<std::shared_ptr<HttpTransfer>> transfers;
  std::vector<Hold> holds;
};

}  // namespace velmora
