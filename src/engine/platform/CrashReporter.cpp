/*
 * Appends each report as text to one log file, opened anew for each Send. The constructor settles
 * the path and listens to the console, so that error lines reach Send by themselves; the
 * breadcrumbs gathered until then go into a report that brings none. With no data folder the path
 * stays empty and Send does nothing.
 */
#include "engine/platform/CrashReporter.h"

#include <ctime>
#include <fstream>
#include <iomanip>

#include "engine/Engine.h"

namespace velmora {
namespace {

constexpr std::size_t MAX_BREADCRUMBS = 100;
/// A log of this size takes the place of the one before it, and a new one begins.
constexpr std::uintmax_t MAX_LOG_BYTES = 1 << 20;

}  // namespace

CrashReporter::CrashReporter() {
  Engine& engine = Engine::Current();
  if (!engine.options.dataFolder.empty()) file = engine.options.dataFolder / "crash-reports.log";
  engine.console.OnLine.Add(this, [this](Console::Level level, std::string_view line) {
    // An error that recurs every frame is reported once.
    if (level != Console::Level::Error || line == lastError) return;
    lastError = line;
    Send({"error", lastError});
  });
}

void CrashReporter::AddBreadcrumb(std::string message) {
  breadcrumbs.push_back(std::move(message));
  if (breadcrumbs.size() > MAX_BREADCRUMBS) breadcrumbs.pop_front();
}

void CrashReporter::Send(Report report) {
  if (file.empty()) return;
  if (report.breadcrumbs.empty()) report.breadcrumbs.assign(breadcrumbs.begin(), breadcrumbs.end());

  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // For a log that does not exist yet, file_size gives the largest uintmax_t and sets error, so
  // error has to be tested too, and after the call; by size alone the first report would look like
  // a full log.
  if (std::filesystem::file_size(file, error) > MAX_LOG_BYTES && !error) {
    std::filesystem::rename(file, file.string() + ".old", error);
  }

  const auto now = static_cast<std::time_t>(Time().utcNow());
  std::tm utc{};
  std::ofstream log(file, std::ios::app);
  log << std::put_time(gmtime_r(&now, &utc), "%FT%TZ") << " [" << report.level << "] " << report.message
      << '\n';
  if (!address.empty()) log << "  for: " << address << '\n';
  if (!report.user.empty()) log << "  user: " << report.user << '\n';
  for (const auto& [name, value] : report.tags) log << "  " << name << ": " << value << '\n';
  if (!report.detail.empty()) log << "  detail: " << report.detail << '\n';
  for (const std::string& breadcrumb : report.breadcrumbs) log << "  after: " << breadcrumb << '\n';
}

}  // namespace velmora
