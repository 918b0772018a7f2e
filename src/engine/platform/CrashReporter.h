#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace velmora {

/// Writes reports of what went wrong to crash-reports.log in the engine's data folder; nothing leaves the
/// device. From its first use as `Service<CrashReporter>()` it reports every console error by itself.
class CrashReporter : public Object {
 public:
  struct Report {
    std::string level;
    std::string message;
    /// What led up to it, oldest first. When there are none, the reporter's own are written.
    std::vector<std::string> breadcrumbs;
    std::string detail;
    std::string user;
    std::map<std::string, std::string> tags;
  };

  CrashReporter();

  /// Remembers a line for later reports. Only the latest are kept.
  void AddBreadcrumb(std::string message);
  const std::deque<std::string>& Breadcrumbs() const { return breadcrumbs; }

  void Send(Report report);
  void SendMessage(std::string message) { Send({"info", std::move(message)}); }

  /// The service that the reports are meant for; each report names it.
  std::string address;

 private:
  std::filesystem::path file;
  std::deque<std::string> breadcrumbs;
  std::string lastError;
};

}  // namespace velmora
