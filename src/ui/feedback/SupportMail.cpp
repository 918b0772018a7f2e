/*
 * Checks, tidies and lays out the text that players write to support; the sending is left to the
 * caller. Text should go through Tidy before IsWorthSending, because each extra blank in a run
 * would count as a word. Both kinds of mail carry the same signature with the version, the device
 * and the player's id.
 */
#include "ui/feedback/SupportMail.h"

#include <algorithm>
#include <sstream>

#include "core/data/Session.h"
#include "engine/base/Service.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Device.h"

namespace velmora::SupportMail {
namespace {

constexpr int FEWEST_WORDS = 3;
/// A message with one of these is sent however short it is.
constexpr std::string_view KEYWORDS[] = {"nude", "hard"};

// Looks for the keyword anywhere in the word and ignores case, so "Harder" matches "hard".
bool HasKeyword(const std::string& word) {
  const std::string lower = utf8::ToLower(word);
  return std::ranges::any_of(KEYWORDS,
                             [&](auto keyword) { return lower.find(keyword) != std::string::npos; });
}

std::string Signature() {
  const Device& device = Service<Device>();
  return Format("ver. {0}\n\n{1} (RAM {2}), user_id: {3}", device.applicationVersion, device.model,
                device.memoryMegabytes, PlayerData().ServerData.Id);
}

}  // namespace

bool IsBlank(std::string_view message) {
  // The text is decoded first because two of these blanks take several bytes in UTF-8. An empty
  // message counts as blank too.
  return utf8::Decode(message).find_first_not_of(U" \t\r\n\u00A0\u3000") == std::u32string::npos;
}

std::string Tidy(std::string message) {
  // Only neighbouring blanks are merged; doubled letters and line breaks stay. One blank at either
  // end also survives.
  const auto repeated = std::ranges::unique(message, [](char a, char b) { return a == ' ' && b == ' '; });
  message.erase(repeated.begin(), repeated.end());
  return message;
}

bool IsWorthSending(std::string_view message, LocalizationLanguage language) {
  // These two put no blanks between words.
  if (language == LocalizationLanguage::Japanese || language == LocalizationLanguage::Chinese) return true;

  int words = 0;
  std::istringstream parts{std::string(message)};
  for (std::string word; std::getline(parts, word, ' ');) {
    if (utf8::Length(word) == 1) continue;
    if (HasKeyword(word)) return true;
    ++words;
  }
  // The stream gives no part for what follows a closing blank.
  if (message.ends_with(' ')) ++words;
  return words >= FEWEST_WORDS;
}

std::string RatingBody(int stars, const std::string& message) {
  std::string rating;
  for (int star = 0; star < stars; ++star) rating += "⭐";
  return Format("{0}\n{1}\n\n{2}", rating, message, Signature());
}

std::string FeedbackBody(const std::string& message, const std::string& replyAddress) {
  return Format("{0}\n\n{1}, email: {2}", message, Signature(), replyAddress);
}

}  // namespace velmora::SupportMail
