// What the game and its server agree on about things for sale, beyond the content.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "wire/Enums.h"
#include "wire/Requests.h"

namespace velmora {

/// Buys a shop pack. The reply is a `ServerVoidResponse` with the new profile.
inline constexpr std::string_view STORE_PATH = "/api/store/";

struct ServerStoreRequestData {
  std::string product_id;  ///< The pack's `google_play_id`.
};

using ServerStoreRequest = ServerRequest<ServerStoreRequestData>;

/// An enlargement of the photo gallery. Only its size travels, so no two have the same.
struct GalleryPack {
  int Size = 0;
  int Price = 0;
  CurrencyType Currency{};
};

inline constexpr std::array GALLERY_PACKS = {
    GalleryPack{2, 300, CurrencyType::Soft},
    GalleryPack{5, 9, CurrencyType::Hard},
    GalleryPack{20, 29, CurrencyType::Hard},
};

}  // namespace velmora
