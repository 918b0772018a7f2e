#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace velmora {

/// Joins the game to the crash-report client: it gathers breadcrumbs and tells a report who was playing.
class SentryLogger {
 public:
  struct Breadcrumb {
    std::string timestamp;
    std::string message;
  };

  /// The service's address, set when the game is built. Empty by default.
  static const std::string_view SENTRY_URL;

  static SentryLogger& Instance();
  SentryLogger();

  void AddBreadcrumb(std::string_view message);
  /// The newest hundred since the last event.
  const std::deque<Breadcrumb>& BreadCrumbs() const { return breadCrumbs; }
  /// The detail goes with the events that follow.
  void SetDetails(std::string text) { detail = std::move(text); }
  /// Does nothing: an event takes the user's id from the session.
  void SetUserId(int) {}

  /// Reports the message with the breadcrumbs, which it uses up.
  void SendEvent(std::string level, std::string message);
  void SendMessage(std::string message);

 private:
  std::string detail;
  std::deque<Breadcrumb> breadCrumbs;
};

}  // namespace velmora
