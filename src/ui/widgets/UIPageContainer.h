#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace velmora {

class Button;

/// Shows one of its pages at a time, with buttons to turn them.
class UIPageContainer : public Component {
 public:
  void Init();

  void Describe(Fields& fields) override;

 private:
  void ShowPage(int index);

  std::vector<Ref<Node>> pages;
  Ref<Button> nextPage;
  Ref<Button> previousPage;
  int currentPageIndex = 0;
};

}  // namespace velmora
