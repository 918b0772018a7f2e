#pragma once

#include <string>

namespace velmora {

/// A title and a description, as text keys.
struct InformPopupInfo {
  std::string TitleKey;
  std::string DescriptionKey;
  /// A sprite in place of the warning sign.
  std::string IconId;
  /// A finished text, shown in place of the key's.
  std::string Description;
  /// Its confirmation buys with the player's money.
  bool IsPurchase = false;
};

struct TechWorksPopupInfo {
  std::string TitleKey;
  std::string DescriptionKey;
};

struct ResetPopupInfo {
  std::string TitleKey;
  std::string DescriptionKey;
};

/// An offer of `Count` of something for `Cost`.
struct BuyPopupInfo {
  std::string TitleKey;
  std::string DescriptionKey;
  int Cost = 0;
  int Count = 0;
};

enum class StandartPopupType { SingleButton, DoubleButton };

/// These texts are shown as they are.
struct StandartPopupInfo {
  StandartPopupType Type{};
  std::string ConfirmButtonText;
  std::string CancelButtonText;
  std::string TitleText;
  std::string DescriptionText;
};

}  // namespace velmora
