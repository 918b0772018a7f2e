/*
 * Runs the language check on a label before handing it the new text.
 */
#include "ui/widgets/Labels.h"

#include "core/localization/LocalizationManager.h"
#include "engine/text/Text.h"

namespace velmora {

void SetCheckedText(Text& label, std::string text) {
  LocalizationManager::Instance().HieroglyphCheck(label);
  label.SetText(std::move(text));
}

}  // namespace velmora
