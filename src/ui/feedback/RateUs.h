#pragma once

namespace velmora::RateUs {

/// Asks for a rating when the server allows it and enough matches have been won. For after a won date.
void Check();

}  // namespace velmora::RateUs
