/*
 * Gathers facts about the machine once, when a Device is constructed; an unknown model becomes
 * "PC" and an unknown language "en". It also decides which links may be opened and escapes text
 * for use in them.
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "engine/base/Console.h"

namespace velmora {
namespace {

std::string ModelName() {
  std::string name;
  std::getline(std::ifstream("/sys/class/dmi/id/product_name"), name);
  return name.empty() ? "PC" : name;
}

std::string SystemName() {
  utsname system{};
  uname(&system);
  return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

// The first variable that is set and not empty decides, in the order in which the C library ranks
// them. "ru_RU.UTF-8" gives "ru"; "C" or "POSIX" ends the search and gives "en".
std::string SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (!locale || !*locale) continue;
    if (std::islower(static_cast<unsigned char>(*locale))) return std::string(locale).substr(0, 2);
    break;
  }
  return "en";
}

}  // namespace

Device::Device()
    : applicationVersion(VELMORA_VERSION),
      model(ModelName()),
      operatingSystem(SystemName()),
      memoryMegabytes(static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) >> 20)),
      language(SystemLanguage()) {}

bool Device::OpenUrl(const std::string& url) const {
  // The bytes are compared as unsigned, since those of UTF-8 letters would be negative as signed
  // chars and pass for control characters.
  const bool isAllowed =
      (url.starts_with("http://") || url.starts_with("https://") || url.starts_with("mailto:")) &&
      std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
  if (!isAllowed) {
    Console::Warning("Refused to open a link that is neither a web page nor a mail");
  } else if (browser) {
    browser(url);
  }
  return isAllowed;
}

std::string EscapeUrl(std::string_view text) {
  constexpr std::string_view DIGITS = "0123456789ABCDEF";
  constexpr std::string_view PLAIN_MARKS = "-._~";
  std::string escaped;
  for (const unsigned char byte : text) {
    if ((byte < 0x80 && std::isalnum(byte)) || PLAIN_MARKS.find(byte) != std::string_view::npos) {
      escaped += byte;
    } else {
      // A space, 0x20, becomes %20, and é, the bytes C3 A9, becomes %C3%A9.
      escaped += {'%', DIGITS[byte >> 4], DIGITS[byte & 0xF]};
    }
  }
  return escaped;
}

}  // namespace velmora
