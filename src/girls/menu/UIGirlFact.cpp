/*
 * Fills one row from a fact: an open fact shows its description and the open mark, a closed one
 * the text of the key "unknown" and the closed mark.
 */
#include "girls/menu/UIGirlFact.h"

#include "core/data/GirlRecords.h"
#include "core/localization/LocalizedText.h"
#include "engine/templates/Fields.h"

namespace velmora {

void UIGirlFact::Describe(Fields& fields) {
  fields.Required("title", title);
  fields.Required("description", description);
  fields.Required("openMark", openMark);
  fields.Required("closedMark", closedMark);
}

void UIGirlFact::Init(const GirlFact& fact) {
  title->SetLocalizationKey(fact.TitleKey);
  description->SetLocalizationKey(fact.IsOpen ? fact.DescriptionKey : "unknown");
  openMark->SetActive(fact.IsOpen);
  closedMark->SetActive(!fact.IsOpen);
}

}  // namespace velmora
