// Enlarging the photo gallery: the popup of packs, the way through the shop, and the purchase.
#pragma once

#include "engine/base/Callback.h"

namespace velmora {

/// Who offers the packs without being short of room. Each has its own popup weights.
enum class GallerySite { Phone, PuzzleEventStart, LeagueChanged };

void OfferLargerGallery(GallerySite site);

/// Calls `onRoom` once the gallery holds all photos, at once if it does already, and offers packs until then.
/// When the player declines, it calls `onDecline`. Both owners have to outlive the popups.
void MakeRoomForMatchPhoto(Callback<> onRoom, Callback<> onDecline);

/// The same for a quest's photo, but here cross-promotion pictures count too.
void MakeRoomForQuestPhoto(Callback<> onRoom);

}  // namespace velmora
