#pragma once

namespace velmora {

struct GatchaRewardInfo;

/// Opens the popup that presents a girl, an outfit or a photo won by a single roll. Nothing opens for an
/// item, when a record is missing, or while the pictures of the girl concerned are still on their way.
void AnnouncePrize(const GatchaRewardInfo& prize, int photoId);

}  // namespace velmora
