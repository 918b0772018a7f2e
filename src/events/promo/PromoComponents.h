#pragma once

namespace velmora {

/// The components of promotions, timed events, the borrowed girl and the calendar.
void RegisterPromosAndCalendar();

}  // namespace velmora
