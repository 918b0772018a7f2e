/*
 * Converts between ISO 8601 text and UTC moments in milliseconds. Parsing runs one scanner from
 * front to back: a malformed field only clears the scanner's flag, so the helpers read on
 * unchecked and the outcome is settled at the end. An impossible date alone stops the parsing
 * early. Writing splits the moment at midnight into a date and a clock.
 */
#include "engine/base/DateTime.h"

#include <cstdio>

namespace velmora {
namespace {

using namespace std::chrono;

/// Takes the fields of a date-time off the front of a text, and remembers whether all were well formed.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest(text) {}

  bool Succeeded() const { return isValid && rest.empty(); }
  bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }

  bool Accept(char character) {
    if (!rest.starts_with(character)) return false;
    rest.remove_prefix(1);
    return true;
  }

  void Expect(char character) { isValid &= Accept(character); }

  // Takes exactly `digits` digits and fails on fewer. Further ones stay for the next step: two
  // digits of "123" give 12 and leave the 3.
  int Number(int digits, int max) {
    int number = 0;
    for (; digits > 0 && AtDigit(); --digits) {
      number = number * 10 + (rest.front() - '0');
      rest.remove_prefix(1);
    }
    isValid &= digits == 0 && number <= max;
    return number;
  }

 private:
  std::string_view rest;
  bool isValid = true;
};

milliseconds ScanTimeOfDay(Scanner& scanner) {
  milliseconds time = hours(scanner.Number(2, 23));
  scanner.Expect(':');
  time += minutes(scanner.Number(2, 59));
  if (!scanner.Accept(':')) return time;
  // A leap second passes and carries over, so 23:59:60 becomes midnight of the next day.
  time += seconds(scanner.Number(2, 60));
  if (!scanner.Accept('.')) return time;
  int weight = 100;
  do {
    // ".25" adds 2 * 100 + 5 * 10 = 250. From the fourth digit on the weight is 0, so finer digits
    // are accepted but dropped.
    time += milliseconds(scanner.Number(1, 9) * weight);
    weight /= 10;
  } while (scanner.AtDigit());
  return time;
}

minutes ScanZoneOffset(Scanner& scanner) {
  const bool isAhead = scanner.Accept('+');
  if (!isAhead && !scanner.Accept('-')) {
    scanner.Accept('Z');
    return {};
  }
  minutes offset = hours(scanner.Number(2, 23));
  if (scanner.Accept(':') || scanner.AtDigit()) offset += minutes(scanner.Number(2, 59));
  return isAhead ? offset : -offset;
}

}  // namespace

std::optional<DateTime> ParseIso8601(std::string_view text) {
  Scanner scanner(text);
  const year y(scanner.Number(4, 9999));
  scanner.Expect('-');
  const month m(scanner.Number(2, 12));
  scanner.Expect('-');
  const year_month_day date = y / m / day(scanner.Number(2, 31));
  if (!date.ok()) return std::nullopt;

  DateTime time = sys_days(date);
  if (scanner.Accept('T') || scanner.Accept(' ')) {
    time += ScanTimeOfDay(scanner);
    // A zone ahead of UTC reads later, so 17:04+02:00 becomes 15:04.
    time -= ScanZoneOffset(scanner);
  }
  if (!scanner.Succeeded()) return std::nullopt;
  return time;
}

std::string ToIso8601(DateTime time) {
  // Rounds down even before 1970, which keeps the time of day from being negative.
  const sys_days midnight = floor<days>(time);
  const year_month_day date(midnight);
  const hh_mm_ss clock(time - midnight);

  char text[64];
  int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                             unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                             int(clock.minutes().count()), int(clock.seconds().count()));
  if (const int fraction = int(clock.subseconds().count()); fraction != 0) {
    length += std::snprintf(text + length, sizeof text - length, ".%03d", fraction);
  }
  return std::string(text, length) + 'Z';
}

}  // namespace velmora
