/*
 * Works out what an answer pays and which choices a girl's record opens up, reading the data
 * passed in and changing none of it.
 */
#include "dialog/screen/TalkRules.h"

#include <algorithm>

#include "core/data/StaticData.h"

namespace velmora {
namespace {

constexpr int ANSWERS_FOR_FACT = 3;

int TalkBonusPercent(const GirlStaticData& girl) {
  int percent = 0;
  for (const auto& gift : girl.Gifts) {
    const GiftModifierData* bonus = FindBy(gift->Modifiers, &GiftModifierData::Type, GiftModifierType::Talk);
    // Adds at most one Talk modifier per gift, and only for gifts that are owned.
    if (gift->Owned && bonus) percent += bonus->Value;
  }
  return percent;
}

}  // namespace

int TalkReward(const GirlStaticData& girl, const ConstsData& consts, bool isCorrect, bool isFact) {
  const int answerReward = isCorrect ? consts.WinTalkSoftReward : consts.LoseTalkSoftReward;
  const float factor = static_cast<float>(TalkBonusPercent(girl)) / 100 + 1;
  // A fact's reward replaces the answer's. Bonuses of 10 and 15 percent make a factor of 1.25, so
  // a reward of 10 gives 12.5, cut to 12.
  return static_cast<int>(factor * static_cast<float>(isFact ? consts.FactTalkSoftReward : answerReward));
}

bool HasEarnedFact(const GirlStaticData& girl) {
  return girl.CorrectQuestionAnswersCount >= ANSWERS_FOR_FACT && FindBy(girl.Facts, &GirlFact::IsOpen, false);
}

bool HasOutfitChoice(const GirlStaticData& girl) {
  return girl.WornOutfitType() != OutfitType::Standart ||
         std::ranges::count_if(girl.Outfits, &GirlOutfitInfo::IsAvailable) > 1;
}

}  // namespace velmora
