#pragma once

#include <functional>
#include <string>

namespace velmora {

/// What the game may know about the machine that it runs on: `Service<Device>()`. A test overwrites what it
/// likes.
class Device {
 public:
  Device();

  /// Has the system show an http, https or mailto link. Any other is refused with a warning.
  bool OpenUrl(const std::string& url) const;

  std::string applicationVersion;
  std::string platform = "Linux";
  std::string model;
  std::string operatingSystem;
  int memoryMegabytes = 0;
  /// The system's language as two lower-case letters: "en", "ru", "ja", "zh".
  std::string language;

  /// What shows a link. The window sets it; without one a link goes nowhere.
  std::function<void(const std::string& url)> browser;
};

/// Percent-encodes a text so that it can be a part of a link.
std::string EscapeUrl(std::string_view text);

}  // namespace velmora
