#pragma once

namespace velmora {

struct ConstsData;
struct GirlStaticData;

/// The cash for one answer, raised by the talk bonuses of her gifts.
int TalkReward(const GirlStaticData& girl, const ConstsData& consts, bool isCorrect, bool isFact);
/// Whether a run of right answers lets the player ask for a fact that she has not told yet.
bool HasEarnedFact(const GirlStaticData& girl);
/// Whether there is anything for her to change into.
bool HasOutfitChoice(const GirlStaticData& girl);

}  // namespace velmora
