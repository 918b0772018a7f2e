/*
 * Routes each message by its type to the console, to the breadcrumbs or to both.
 */
#include "core/log/MainLogger.h"

#include "core/data/Session.h"
#include "core/log/SentryLogger.h"
#include "engine/base/Console.h"

namespace velmora {

void MainLogger::Log(LogErrorType type, std::string_view message) {
  const std::optional<MainConfig>& config = Session().Config;
  // LoggingType is a set of bits, and a type is enabled when it shares a bit with it.
  const bool isEnabled = !config || (config->LoggingType & type) != LogErrorType::None;
  switch (type) {
    case LogErrorType::CriticalError:
    case LogErrorType::BaseServerError:
    case LogErrorType::NotCriticalError:
      if (isEnabled) Console::Error(message);
      // Errors leave here, so they add no breadcrumb.
      return;
    case LogErrorType::Warning: Console::Warning(message); break;
    case LogErrorType::Debug:
    case LogErrorType::Info: Console::Info(message); break;
    // Any other value, such as None, is dropped.
    default: return;
  }
  if (isEnabled) SentryLogger::Instance().AddBreadcrumb(message);
}

}  // namespace velmora
