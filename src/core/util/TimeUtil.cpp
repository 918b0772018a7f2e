/*
 * Converts between Unix seconds and DateTime, and prints time spans. The current time takes the
 * same path as other values, so the limits of the conversions hold for it too.
 */
#include "core/util/TimeUtil.h"

#include "core/util/Numbers.h"
#include "engine/base/Format.h"
#include "engine/base/Time.h"

namespace velmora {

DateTime DateDimeUtil::UtcNow() { return ConvertFromUnixTimestamp(Time().utcNow()); }

int DateDimeUtil::UnixNow() { return ConvertToUnixTimestamp(UtcNow()); }

// The sum is a double, so a huge delay ends at the largest int instead of overflowing.
int DateDimeUtil::UnixIn(double seconds) { return TruncateToInt(UnixNow() + seconds); }

int DateDimeUtil::ConvertToUnixTimestamp(DateTime time) {
  return TruncateToInt(std::chrono::duration<double>(time.time_since_epoch()).count());
}

DateTime DateDimeUtil::ConvertFromUnixTimestamp(double seconds) {
  constexpr double END_OF_YEAR_9999 = 253'402'300'799;
  // Clamped before rounding, since the cast to whole ticks is undefined out of range.
  const std::chrono::duration<double> span(std::clamp(seconds, -END_OF_YEAR_9999, END_OF_YEAR_9999));
  return DateTime(std::chrono::round<DateTime::duration>(span));
}

std::string TimeSpanUtil::GetString(std::chrono::seconds span) {
  // 93784 seconds lose one day and print as "02:03:04".
  const std::chrono::hh_mm_ss clock(span % std::chrono::days(1));
  const std::string minutes = Format("{0:D2}:{1:D2}", clock.minutes().count(), clock.seconds().count());
  return clock.hours().count() == 0 ? minutes : Format("{0:D2}:{1}", clock.hours().count(), minutes);
}

}  // namespace velmora
