/*
 * Gives a test an engine on temporary folders and gathers its console lines, to judge the errors
 * once the engine has ended. The constructor and RestartEngine each subscribe to the console of
 * the engine they make, while the gathered lines carry on across restarts. TearDown takes its
 * picture and ends the engine; the destructor then holds the errors against the expected and
 * allowed parts.
 */
#include "support/EngineTest.h"

namespace velmora {
namespace {

EngineOptions WithFolders(EngineOptions options, const TempFolder& folder) {
  if (options.dataFolder.empty()) options.dataFolder = folder.path / "data";
  if (options.cacheFolder.empty()) options.cacheFolder = folder.path / "cache";
  return options;
}

bool AnyHolds(const std::vector<std::string>& lines, std::string_view part) {
  return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(part) != line.npos; });
}

bool HoldsAny(const std::string& line, const std::vector<std::string>& parts) {
  return std::ranges::any_of(parts, [&](const std::string& part) { return line.find(part) != line.npos; });
}

}  // namespace

EngineTest::EngineTest(EngineOptions options)
    : options(WithFolders(std::move(options), folder)), engine(std::make_unique<Engine>(this->options)) {
  WatchConsole();
}

// The reset comes before the check, so that errors logged during shutdown count too.
EngineTest::~EngineTest() {
  engine.reset();
  for (const std::string& error : errors) {
    if (!HoldsAny(error, expectedErrors) && !HoldsAny(error, allowedErrors)) {
      ADD_FAILURE() << "Unexpected console error: " << error;
    }
  }
  for (const std::string& part : expectedErrors) {
    if (!AnyHolds(errors, part)) ADD_FAILURE() << "No console error held \"" << part << '"';
  }
}

void EngineTest::TearDown() {
  // The picture needs a live engine and something on the canvas. Failures added by the destructor
  // come too late for one.
  if (engine && HasFailure() && Canvas().ChildCount() > 0) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const auto file = driver.Screenshot(Format("failed/{0}.{1}", test.test_suite_name(), test.name()));
    std::printf("The last frame is in %s\n", file.c_str());
  }
  engine.reset();
}

void EngineTest::WatchConsole() {
  engine->console.OnLine.Add(this, [this](Console::Level level, std::string_view line) {
    lines.emplace_back(line);
    // An error text is kept once however often it repeats, and so fails the test once; `lines`
    // keeps the repeats.
    if (level == Console::Level::Error && std::ranges::find(errors, line) == errors.end())
      errors.emplace_back(line);
  });
}

bool EngineTest::WasLogged(std::string_view part) const { return AnyHolds(lines, part); }

void EngineTest::RestartEngine() {
  engine.reset();
  engine = std::make_unique<Engine>(options);
  WatchConsole();
  driver.Attach();
}

void EngineTest::CheckScreen(std::string_view name) {
  driver.Screenshot(name);
  for (const std::string& problem : driver.Problems()) ADD_FAILURE() << name << ": " << problem;
}

}  // namespace velmora
