#include "core/log/SentryLogger.h"

#include "core/data/Session.h"
#include "core/util/TimeUtil.h"
#include "engine/base/Service.h"

namespace velmora {

const std::string_view SentryLogger::SENTRY_URL = VELMORA_CRASH_REPORT_URL;

SentryLogger& SentryLogger::Instance() { return Service<SentryLogger>(); }

SentryLogger::SentryLogger() { Service<CrashReporter>().address = SENTRY_URL; }

void SentryLogger::AddBreadcrumb(std::string_view message) {
  std::string timestamp = ToIso8601(std::chrono::floor<std::chrono::seconds>(DateDimeUtil::UtcNow()));
  timestamp.pop_back();  // The zone letter.
  const Breadcrumb breadcrumb{std::move(timestamp), std::string(message)};
  Service<CrashReporter>().AddBreadcrumb(breadcrumb);
  AppendBreadcrumb(breadCrumbs, breadcrumb);
}

void SentryLogger::SendEvent(std::string level, std::string message) {
  CrashReport report{.level = std::move(level),
                     .message = std::move(message),
                     .breadcrumbs = std::exchange(breadCrumbs, {})};
  if (!detail.empty()) report.detail = detail;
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
