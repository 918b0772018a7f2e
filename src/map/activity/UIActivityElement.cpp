/*
 * Shows the sum of the counters its mask selects, and follows NewActivityManager's event to stay
 * current.
 */
#include "map/activity/UIActivityElement.h"

#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "map/activity/NewActivityManager.h"

namespace velmora {

void UIActivityElement::Describe(Fields& fields) {
  std::vector<ActivityType> flags;
  fields.Required("type", flags);
  // The template lists flags one by one; they are joined into a single mask.
  for (const ActivityType flag : flags) type = type | flag;
  fields.Required("text", text);
}

void UIActivityElement::OnCreate() {
  NewActivityManager::Instance().OnActivityChanged.Add(this, &UIActivityElement::Refresh);
  // The event reports later changes only, so the first number is fetched here.
  Refresh();
}

void UIActivityElement::Refresh() {
  const int count = NewActivityManager::Instance().GetActivityCount(type);
  text->SetText(std::to_string(count));
  SetActive(count > 0);
}

}  // namespace velmora
