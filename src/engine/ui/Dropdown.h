#pragma once

#include "engine/templates/Template.h"
#include "engine/ui/Button.h"

namespace velmora {

class Text;

/// A button that shows the chosen one of several texts and opens a list of them all.
class Dropdown : public Button {
 public:
  Event<int> OnChanged;

  const std::vector<std::string>& Options() const { return options; }
  /// Keeps the chosen index as far as there are options, and raises nothing.
  void SetOptions(std::vector<std::string> texts);
  int Value() const { return value; }
  /// Raises `OnChanged` when that is a change.
  void SetValue(int index);
  bool IsOpen() const { return static_cast<bool>(backdrop); }
  void Close();

  void Describe(Fields& fields) override;

 private:
  void OnDisable() override;
  void Act() override;
  void AddRow(int index, Node& parent);
  void ShowValue();

  Ref<Text> label;
  /// Hidden until it opens. The rows go into it, or into its content when it has a scroll view.
  Ref<Node> list;
  /// A button with a text in it. Its node "Mark", if it has one, is shown on the chosen row.
  TemplatePtr option;

  std::vector<std::string> options;
  int value = 0;
  std::vector<Ref<Node>> rows;
  Ref<Node> backdrop;
};

}  // namespace velmora
