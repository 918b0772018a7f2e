/*
 * Finds the numbers, quoted strings, bracketed groups and lines of a text in one pass, then
 * changes one of them. Parts keeps offsets and not copies, so it describes the text as it was
 * before the change. The choices come from a generator with the caller's seed, so the same text
 * and seed give the same result.
 */
#include "fuzz/Target.h"

namespace velmora::fuzz {
namespace {

constexpr std::string_view EDGE_NUMBERS[] = {
    "0",     "1",          "2",           "3",          "-1",   "7",     "100",   "0.00001",
    "65536", "2147483647", "-2147483648", "4294967296", "1e38", "-1e38", "1e-38", "9223372036854775807"};
constexpr std::string_view EDGE_TEXTS[] = {"",      " ",        "nan",         "inf",
                                           "#",     "{0}",      "{0:D999999}", "{",
                                           "../..", "\xE3\x81", "true",        "9999-12-31T23:59:59Z"};
constexpr std::string_view EMPTY_VALUES[] = {"null", "{}", "[]", "[null]", "true", "false"};

struct Span {
  size_t start = 0;
  size_t length = 0;
};

/// The parts of a text that can be exchanged.
struct Parts {
  // Brackets and digits inside quotes count too. In {"a":12} the pass notes a at 2, 12 at 5 with
  // length 2, and the whole group at 0 with length 8.
  explicit Parts(std::string_view text) {
    size_t lineStart = 0;
    std::optional<size_t> quoteStart;
    std::vector<size_t> open;
    for (size_t at = 0; at < text.size(); ++at) {
      const char letter = text[at];
      if (letter == '\n') {
        // A line includes its break, so removing or copying it leaves its neighbours whole. Text
        // after the last break is not noted as a line.
        lines.push_back({lineStart, at + 1 - lineStart});
        lineStart = at + 1;
        // A quote left open ends with its line, so it cannot shift the pairing of all later
        // quotes.
        quoteStart.reset();
      } else if (letter == '"' && quoteStart) {
        quoted.push_back({*quoteStart, at - *quoteStart});
        quoteStart.reset();
      } else if (letter == '"') {
        quoteStart = at + 1;
      } else if (letter == '{' || letter == '[') {
        open.push_back(at);
      } else if ((letter == '}' || letter == ']') && !open.empty()) {
        bracketed.push_back({open.back(), at + 1 - open.back()});
        open.pop_back();
      } else if (letter == '-' || (letter >= '0' && letter <= '9')) {
        const size_t end = std::min(text.find_first_not_of("0123456789.", at + 1), text.size());
        numbers.push_back({at, end - at});
        at = end - 1;
      }
    }
  }

  std::vector<Span> numbers;
  std::vector<Span> quoted;
  std::vector<Span> bracketed;
  std::vector<Span> lines;
};

}  // namespace

void MutateStructure(std::string& text, unsigned seed) {
  std::mt19937 random(seed);
  const auto any = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  const Parts parts(text);

  std::vector<const std::vector<Span>*> kinds;
  // Numbers stand here twice, which doubles their odds of being chosen.
  for (const auto* kind : {&parts.numbers, &parts.numbers, &parts.quoted, &parts.bracketed, &parts.lines}) {
    if (!kind->empty()) kinds.push_back(kind);
  }
  if (kinds.empty()) return;
  const std::vector<Span>* kind = any(kinds);
  const Span part = any(*kind), sibling = any(*kind);

  std::string replacement = text.substr(sibling.start, sibling.length);
  const bool takesSibling = random() % 2 == 0;
  if (kind == &parts.lines) {
    // A line gets a copy of its sibling in front of it, or is removed.
    replacement = takesSibling ? replacement + text.substr(part.start, part.length) : "";
  } else if (!takesSibling && kind == &parts.numbers) {
    replacement = any(EDGE_NUMBERS);
  } else if (!takesSibling) {
    replacement = kind == &parts.quoted ? any(EDGE_TEXTS) : any(EMPTY_VALUES);
  }
  text.replace(part.start, part.length, replacement);
}

}  // namespace velmora::fuzz
