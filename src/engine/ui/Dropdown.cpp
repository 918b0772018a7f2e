/*
 * Lets the player pick one of several texts from a list that is filled afresh at each opening. A
 * click arrives in `Act`, which puts a backdrop beneath the list and adds the rows; a click on a
 * row or the backdrop leads to `Close`, which destroys them. The backdrop also serves as the sign
 * that the list is open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/ScrollView.h"

namespace velmora {
namespace {

/// How far the open list lies above its surroundings.
constexpr int LIST_ORDER_LIFT = 20;
/// Covers the screen from anywhere on it.
constexpr float BACKDROP_SIZE = 2 * Screen::MAX_HEIGHT;

}  // namespace

void Dropdown::Describe(Fields& fields) {
  Button::Describe(fields);
  fields.Required("label", label);
  fields.Required("list", list);
  fields.Required("option", option);
  if (!option->Carries<Button>()) fields.Fail("the option's template is not a button");
  list->SetActive(false);
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
  // Open rows hold indices into the old texts, so they go before the texts do.
  Close();
  options = std::move(texts);
  // With index 4 chosen, three new texts put the choice back to 0.
  if (value >= std::ssize(options)) value = 0;
  ShowValue();
}

void Dropdown::SetValue(int index) {
  // The range is tested first, so a bad index leaves `value` as it was.
  if (index < 0 || index >= std::ssize(options) || std::exchange(value, index) == index) return;
  ShowValue();
  OnChanged.Raise(index);
}

void Dropdown::ShowValue() { label->SetText(options.empty() ? "" : options[value]); }

void Dropdown::Act() {
  if (IsOpen()) return Close();
  const int order = GetNode().EffectiveSortingOrder() + LIST_ORDER_LIFT;

  backdrop = GetNode().AddChild("Backdrop");
  backdrop->SetSize({BACKDROP_SIZE, BACKDROP_SIZE});
  backdrop->sortingOrder = order - 1;
  Button& closer = backdrop->Add<Button>();
  closer.springs = false;
  closer.OnClick.Add(this, &Dropdown::Close);

  list->sortingOrder = order;
  list->SetActive(true);
  ScrollView* scroll = list->GetBelow<ScrollView>();
  for (int index = 0; index < std::ssize(options); ++index) AddRow(index, scroll ? scroll->Content() : *list);
  // Centring needs the rows in place; without options there is no row 0 to centre on.
  if (scroll && value < std::ssize(rows)) scroll->CenterOn(*rows[value]);
}

void Dropdown::AddRow(int index, Node& parent) {
  const Ref<Button> button = Instantiate<Button>(option, parent);
  if (!button) return;
  Node& row = button->GetNode();
  row.name = "Option" + std::to_string(index);
  if (Text* text = row.GetBelow<Text>()) text->SetText(options[index]);
  if (const Ref<Node> mark = row.Find("Mark")) mark->SetActive(index == value);
  button->OnClick.Add(this, [this, index] {
    // Closing first lets handlers of `OnChanged` find the list shut, even if they set new options.
    Close();
    SetValue(index);
  });
  rows.push_back(row);
}

void Dropdown::Close() {
  if (!IsOpen()) return;
  list->SetActive(false);
  // Emptying `backdrop` before anything is destroyed makes a nested `Close` return at once.
  rows.push_back(std::exchange(backdrop, nullptr));
  for (const Ref<Node>& node : std::exchange(rows, {})) {
    node->SetActive(false);
    node->Destroy();
  }
}

void Dropdown::OnDisable() {
  Button::OnDisable();
  Close();
}

}  // namespace velmora
