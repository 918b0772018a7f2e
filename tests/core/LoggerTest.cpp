/*
 * Checks which kinds of message reach the console and which are kept as breadcrumbs under a given
 * mask, and how long the trail of breadcrumbs gets.
 */
#include "core/DataFixture.h"
#include "core/log/MainLogger.h"
#include "core/log/SentryLogger.h"

namespace velmora {
namespace {

using Logger = DataFixture;

TEST_F(Logger, RoutesEachKindByTheMask) {
  std::string console;
  engine.console.OnLine.Add(this, [&](Console::Level, std::string_view line) { console += line; });
  const struct {
    std::optional<int> mask;
    std::string console;
    std::string breadcrumbs;
  } cases[] = {
      {std::nullopt, "1 2 4 8 16 32 ", "2 4 8 "},
      {1, "1 2 4 8 ", ""},
      {2 + 8 + 64, "2 4 8 ", "2 8 "},
  };
  for (const auto& expected : cases) {
    // The config stays set for the cases that follow, so the case without a mask has to run first.
    if (expected.mask) Session().Config = MainConfig{.LoggingType = LogErrorType(*expected.mask)};
    for (const int kind : {0, 1, 2, 3, 4, 8, 16, 32, 64})
      MainLogger::LogFormat(LogErrorType(kind), "{0} ", kind);

    std::string breadcrumbs;
    for (const auto& breadcrumb : SentryLogger::Instance().BreadCrumbs()) breadcrumbs += breadcrumb.message;
    EXPECT_EQ(std::exchange(console, {}), expected.console);
    EXPECT_EQ(breadcrumbs, expected.breadcrumbs);
    // Sending an event empties the trail, so the next case starts without the breadcrumbs of this
    // one.
    SentryLogger::Instance().SendEvent("info", "uses the breadcrumbs up");
  }
  // Some of the kinds are logged as errors, which the fixture's destructor would otherwise report.
  errors.clear();
}

TEST_F(Logger, KeepsTheNewestHundredBreadcrumbs) {
  for (int line = 0; line < 150; ++line) MainLogger::LogFormat(LogErrorType::Info, "{0}", line);
  const auto& trail = SentryLogger::Instance().BreadCrumbs();
  EXPECT_EQ(trail.size(), 100u);
  EXPECT_EQ(trail.front().message, "50");
  EXPECT_EQ(trail.front().timestamp, "2027-01-15T08:00:01");
}

}  // namespace
}  // namespace velmora
