// The mails that players write to the game's support. The game server sends them on.
#pragma once

#include <string>

#include "core/localization/Locale.h"

namespace velmora::SupportMail {

/// Whether it holds nothing but white space.
bool IsBlank(std::string_view message);
/// Every run of blanks becomes one.
std::string Tidy(std::string message);
/// Keeps messages that say next to nothing out of the support's inbox.
bool IsWorthSending(std::string_view message, LocalizationLanguage language);

/// The message under its stars, and what the support needs to know about the device and the player.
std::string RatingBody(int stars, const std::string& message);
std::string FeedbackBody(const std::string& message, const std::string& replyAddress);

}  // namespace velmora::SupportMail
