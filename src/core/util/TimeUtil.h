#pragma once

#include <chrono>
#include <string>

#include "engine/base/DateTime.h"

namespace velmora {

/// The device's clock and Unix seconds. Results beyond their type's range stop at its end.
namespace DateDimeUtil {

DateTime UtcNow();
int UnixNow();
/// The Unix second that lies this far ahead.
int UnixIn(double seconds);

/// Truncates to whole seconds.
int ConvertToUnixTimestamp(DateTime time);
/// Rounds to the millisecond.
DateTime ConvertFromUnixTimestamp(double seconds);

}  // namespace DateDimeUtil

namespace TimeSpanUtil {

/// "02:03:04", or "03:04" when the hours are 0. Whole days are not shown.
std::string GetString(std::chrono::seconds span);

}  // namespace TimeSpanUtil

}  // namespace velmora
