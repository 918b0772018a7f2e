#pragma once

#include <string>

namespace velmora {

class Text;

/// Sets a text after `LocalizationManager::HieroglyphCheck`: best fit is off for Japanese and Chinese, else
/// on.
void SetCheckedText(Text& label, std::string text);

}  // namespace velmora
