// What the player collects: items, photos and phone messages.
#pragma once

#include <optional>
#include <string>

#include "core/data/Records.h"
#include "wire/Enums.h"

namespace velmora {

class Template;

struct ItemStaticData {
  std::string TitleKey;
  int Id = 0;
  ItemType Type{};
  velmora::PowerUpType PowerUpType{};
  std::string IconResourceId;
  /// The player's stock in `StaticData::Items`; the amount granted inside a pack or a reward.
  int Count = 0;
  CurrencyType CostCurrencyType{};
  int Cost = 0;
  PowerUpUsageType PowerUpUsage{};
};

struct PhotoStaticData {
  int Id = 0;
  PhotoType Type{};
  std::string IconPhotoResId;
  std::string PhotoResId;
  bool IsOpen = false;
  bool IsFavorite = false;
  int GettingOrder = 0;
  bool IsAnimated = false;

  /// A picture that is missing shows as the secret reward.
  std::shared_ptr<const Sprite> Icon() const;
  std::shared_ptr<const Sprite> Photo() const;
  /// The template of an animated photo, or null.
  std::shared_ptr<const Template> GetAnimation() const;
  /// The template of a comic, whose root carries the player; or null.
  std::shared_ptr<const Template> GetComics() const { return GetAnimation(); }
};

struct MessageStaticData {
  std::string TextKey;
  int Id = 0;
  MessageType Type{};
  int GettingOrder = 0;  ///< The order of arrival on the phone.
  int GirlId = 0;
  int DateCount = 0;
  std::optional<int> PhotoId;
  bool IsOpen = false;  ///< Received.

  /// The same message, not yet received.
  std::shared_ptr<MessageStaticData> Copy() const;
};

}  // namespace velmora
