/*
 * Turns pages by index. Both arrows go through ShowPage, which limits the index and hides an arrow
 * that has nowhere to lead.
 */
#include "ui/widgets/UIPageContainer.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"

namespace velmora {

void UIPageContainer::Describe(Fields& fields) {
  fields.Optional("pages", pages);
  fields.Required("nextPage", nextPage);
  fields.Required("previousPage", previousPage);
}

void UIPageContainer::Init() {
  ShowPage(0);
  previousPage->OnClick.Replace(this, [this] { ShowPage(currentPageIndex - 1); });
  nextPage->OnClick.Replace(this, [this] { ShowPage(currentPageIndex + 1); });
}

void UIPageContainer::ShowPage(int index) {
  const int last = static_cast<int>(pages.size()) - 1;
  // With three pages, 3 becomes 2 and -1 becomes 0. Without pages last is -1, and the outer max
  // still gives 0, which hides both arrows.
  currentPageIndex = std::max(0, std::min(index, last));
  for (int page = 0; page <= last; ++page) pages[page]->SetActive(page == currentPageIndex);
  previousPage->SetActive(currentPageIndex > 0);
  nextPage->SetActive(currentPageIndex < last);
}

}  // namespace velmora
