#pragma once

#include <string_view>

#include "engine/base/Format.h"
#include "wire/MainConfig.h"

namespace velmora {

/// The game's one logger. The main configuration's mask says which kinds are enabled; before there is one,
/// all are. Errors reach the console only when enabled. Warnings, debug and info lines always do, and leave a
/// crash-report breadcrumb when enabled.
namespace MainLogger {

void Log(LogErrorType type, std::string_view message);

/// Fills in {0}, {1} and so on, as `Format` does.
template <class... Args>
void LogFormat(LogErrorType type, std::string_view message, const Args&... args) {
  Log(type, Format(message, args...));
}

}  // namespace MainLogger

}  // namespace velmora
