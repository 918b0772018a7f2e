/*
 * Runs the server client against a listener on this machine and records what leaves it. The
 * constructor aims the client at the listener's port and hooks the send event, the quests and the
 * UI, so requests, analytics, reports and notices gather in plain lists. A test lines up replies,
 * calls the server, lets Settle run until the client is idle and then reads those lists.
 */
#pragma once

#include <deque>
#include <mutex>

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizationManager.h"
#include "engine/base/EnumName.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "localserver/http/Listener.h"
#include "server/NewServerManager.h"
#include "support/EngineTest.h"

namespace velmora {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The server client alone, with a session, against a host that answers whatever the test has lined up.
class ClientTest : public EngineTest {
 protected:
  // Has a space and an ampersand, which must be escaped before they can go into a query.
  static constexpr const char* KEY = "se cret&key";
  static constexpr const char* ACCEPTED = R"({"items":[{}]})";
  static constexpr const char* REFUSED = R"({"items":[{"error_message":"no"}]})";

  struct Request {
    std::string path;  ///< With its query.
    std::string body;
  };

  ClientTest() {
    Service<Device>().language = "en";
    LocalizationManager::Instance().Init();
    // The listener has its port by now, since members are built before this body runs.
    Session().Config = MainConfig{.HendariProductionServerURL = Format("http://127.0.0.1:{0}/", host.Port()),
                                  .LoggingType = LogErrorType::CriticalError | LogErrorType::BaseServerError};
    PlayerData().ServerData.Token = KEY;
    Server().Init();

    Service<Http>().OnSend.Add(this, [this](const std::string& url, const std::string& body) {
      // Analytics are kept apart, so counts of requests are not upset by log records.
      if (url.find("api/log/") == url.npos)
        return requests.push_back({url.substr(Server().URL.size()), body});
      const auto item = FromJson<ServerAnalyticRequest>(body).item;
      analytics.push_back(item.type.value_or("null") + " " + item.data);
    });
    Areas().Quests.UpdateQuestProgress = [this](QuestGoalType goal, int amount, std::optional<int> key) {
      questReports.push_back(Format("{0} {1}", EnumName(goal), amount) +
                             (key ? Format(" of {0}", *key) : ""));
    };
    Areas().Ui.LockUI = [this](bool value) { isLocked = value; };
    Areas().Ui.ShowNotice = [this](const Notice& notice) {
      notices.push_back(notice);
      // The fixture owns the popup and the client gets a Ref, so a test can destroy it early; a
      // new notice replaces the one before.
      popup = std::make_unique<Object>();
      return Ref<Object>(*popup);
    };
  }

  /// Lines up the next reply to anything but analytics. Without one, a request is accepted.
  void Reply(std::string body, int status = 200) {
    const std::lock_guard lock(mutex);
    replies.push_back({static_cast<localserver::HttpStatus>(status), std::move(body)});
  }
  /// Lines up a reply whose connection breaks before it is sent.
  void BreakOff() {
    const std::lock_guard lock(mutex);
    replies.push_back({.BreaksOff = true});
  }
  void Settle(float patience = Driver::PATIENCE) {
    driver.WaitUntil([] { return Server().IsIdle(); }, "the server client", patience);
  }
  Callback<> CountCall() {
    return {this, [this] { ++calls; }};
  }
  Callback<> CountLoadingFailure() {
    return {this, [this] { ++failures; }};
  }
  Callback<bool> CountFailure() {
    return {this, [this](bool isOutcomeUnknown) {
              ++failures;
              unknownOutcomes += isOutcomeUnknown;
            }};
  }
  static ProfileStaticData& Profile() { return StaticData::Data().Profile; }
  /// The id that an action or a purchase carries, or empty.
  static std::string RequestIdOf(const std::string& path) {
    // The 11 used below is the length of the searched text. In "/a?request_id=ab-1&x" it starts at
    // 3 and the ampersand is at 18, so 18 - 3 - 11 = 4 characters are cut out. With no ampersand
    // the count is huge and substr stops at the end of the path.
    const size_t start = path.find("request_id=");
    if (start == path.npos) return "";
    return path.substr(start + 11, path.find('&', start) - start - 11);
  }
  /// The requests that went to this route, in their order.
  std::vector<Request> RequestsTo(std::string_view route) const {
    std::vector<Request> found;
    for (const Request& request : requests) {
      if (request.path.find(route) != std::string::npos) found.push_back(request);
    }
    return found;
  }

  std::vector<Request> requests;
  std::vector<std::string> analytics;
  std::vector<std::string> questReports;
  std::vector<Notice> notices;
  std::unique_ptr<Object> popup;
  bool isLocked = false;
  int calls = 0;
  int failures = 0;
  int unknownOutcomes = 0;

 private:
  localserver::HttpReply Answer(const localserver::HttpRequest& request) {
    const std::lock_guard lock(mutex);
    // A log record must not use up a reply meant for a request.
    if (replies.empty() || request.Path.ends_with("api/log/")) return {.Body = ACCEPTED};
    const localserver::HttpReply reply = replies.front();
    replies.pop_front();
    return reply;
  }

  std::mutex mutex;
  std::deque<localserver::HttpReply> replies;
  // Declared last, so the mutex and the replies exist before Answer can be called and outlive the
  // listener. Port 0 lets the system choose a free one.
  localserver::Listener host{"127.0.0.1", 0, [this](const auto& request) { return Answer(request); }};
};

}  // namespace velmora
