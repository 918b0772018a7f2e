#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace velmora {

class Text;

enum class LocalizedTextType { None = 0, UpperCase = 1, LowerCase = 2 };

/// Keeps the text on its node in the current language.
class LocalizedText : public Component {
 public:
  void SetLocalizationKey(std::string key);

  void Describe(Fields& fields) override;

  LocalizedTextType Type = LocalizedTextType::None;
  /// Turns best fit off for English.
  bool disableBestFit = false;
  /// Turns best fit off for Japanese and Chinese, and on for the other languages.
  bool checkJapan = true;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void Refresh();

  std::string localizationKey;
  Ref<Text> text;
};

}  // namespace velmora
