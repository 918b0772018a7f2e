/*
 * Builds the list from the left through the text table, so three titles become
 * list_joint(list_joint(A, B), C) and each language sets its own separator and brackets.
 */
#include "core/data/ZoneRecords.h"

#include "core/localization/Locale.h"

namespace velmora {

std::string GetStringForTooltip(const Records<ZoneStaticData>& zones) {
  std::string text;
  for (const auto& zone : zones)
    text = text.empty() ? Locale::Get(zone->TitleKey)
                        : Locale::Get("list_joint", text, Locale::Get(zone->TitleKey));
  return text.empty() ? text : Locale::Get("in_brackets", text);
}

}  // namespace velmora
