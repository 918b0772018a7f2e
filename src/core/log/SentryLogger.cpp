/*
 * Passes breadcrumbs and events to the platform's CrashReporter, whose address the constructor
 * sets. Each breadcrumb goes to the reporter at once and also, with its time, into a list here,
 * which SendEvent empties into its report.
 */
#include "core/log/SentryLogger.h"

#include "core/data/Session.h"
#include "core/util/TimeUtil.h"
#include "engine/base/Service.h"
#include "engine/platform/CrashReporter.h"

namespace velmora {

const std::string_view SentryLogger::SENTRY_URL = VELMORA_CRASH_REPORT_URL;

SentryLogger& SentryLogger::Instance() { return Service<SentryLogger>(); }

SentryLogger::SentryLogger() { Service<CrashReporter>().address = SENTRY_URL; }

void SentryLogger::AddBreadcrumb(std::string_view message) {
  constexpr size_t MAX_BREADCRUMBS = 100;
  Service<CrashReporter>().AddBreadcrumb(std::string(message));

  std::string timestamp = ToIso8601(std::chrono::floor<std::chrono::seconds>(DateDimeUtil::UtcNow()));
  timestamp.pop_back();  // The zone letter.
  breadCrumbs.push_back({std::move(timestamp), std::string(message)});
  // One is added at a time, so removing one is enough: the 101st pushes out the oldest.
  if (breadCrumbs.size() > MAX_BREADCRUMBS) breadCrumbs.pop_front();
}

void SentryLogger::SendEvent(std::string level, std::string message) {
  CrashReporter::Report report{.level = std::move(level), .message = std::move(message), .detail = detail};
  // The exchange leaves the member empty for the next event, while the list it returns lives until
  // the loop ends.
  for (const Breadcrumb& breadcrumb : std::exchange(breadCrumbs, {})) {
    report.breadcrumbs.push_back(breadcrumb.timestamp + " " + breadcrumb.message);
  }
  // The user and the country are added only when the session has a token; otherwise the report
  // goes without them.
  if (const ServerData& session = PlayerData().ServerData; !session.Token.empty()) {
    report.user = std::to_string(session.Id);
    report.tags["countryCode"] = Session().CountryCode;
  }
  Service<CrashReporter>().Send(std::move(report));
}

void SentryLogger::SendMessage(std::string message) {
  Service<CrashReporter>().SendMessage(std::move(message));
}

}  // namespace velmora
