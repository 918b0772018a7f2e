#pragma once

#include <vector>

#include "core/localization/Locale.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;

/// The language picker: one flag that opens into all four ("Prefabs/UI/LanguageComboBox").
class UILanguageComboBox : public Component {
 public:
  void Init();
  /// Has the main menu redraw itself.
  static void RefreshMap();

  void Describe(Fields& fields) override;

 private:
  struct Choice {
    void Describe(Fields& fields);

    LocalizationLanguage language{};
    Ref<Button> button;
    Ref<Image> flag;
  };

  void OnMainButtonClick();
  void OnLanguageButtonClick(LocalizationLanguage language);
  void Collapse(LocalizationLanguage shown);

  Ref<Button> mainButton;
  Ref<Image> mainLangImage;
  Ref<Node> mainRect;
  Ref<Node> fullRect;
  std::vector<Choice> choices;
};

}  // namespace velmora
