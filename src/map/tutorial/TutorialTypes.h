#pragma once

#include <string>

namespace velmora {

struct FieldValue;

/// The value is also the id of the step that the server is told of.
enum class TutorialType {
  None = 99,

  FirstMap = 100,
  UpgradeUserSkill = 110,
  NewGirlVisit = 120,
  GirlInfo = 130,
  GirlGift = 140,
  GirlDialogAndDating = 150,
  GirlCompliment = 170,
  FinishTutorial = 180,

  Match3StartMatch = 1000,
  Match3DestroyBaseGems = 1010,
  Match3DestroyFavouriteGems = 1020,
  Match3DestroyUnFavouriteGems = 1030,
  Match3DestroyHearts = 1040,
  Match3AppearLineSuperGem = 1050,
  Match3AppearCrossSuperGem = 1060,
  Match3AppearBlockSuperGem = 1070,
  Match3AppearPlusTurnGem = 1080,
  Match3AppearMinusTurnGem = 1090,
};

enum class TutorialStageType {
  None = 99,

  Map0 = 100,
  Map1 = 110,
  Map2 = 120,
  UserSkill0 = 130,
  UserSkill1 = 140,
  DateGirl0 = 150,
  DateGirl1 = 160,
  DateGirl2 = 170,
  DateGirl3 = 180,
  DateGirl4 = 190,
  GirlInfo0 = 200,
  GirlInfo1 = 210,
  GirlInfo2 = 220,
  GirlInfo2_1 = 221,
  GirlInfo3 = 230,
  GirlGift0 = 240,
  GirlGift1 = 250,
  GirlDialog0 = 260,
  GirlDialog1 = 270,
  GirlDating0 = 280,
  GirlCompliment0 = 290,
  GirlCompliment1 = 300,
  TutorFinish = 310,

  Intro0 = 10000,
  Intro1 = 10010,
  Intro2 = 10020,
  Intro3 = 10030,
  GemHighlight = 10040,
  DestroyBaseGem = 10050,
  DestroyFavoriteGem = 10060,
  DestroyUnfavoriteGem = 10070,
  DestroyPassionGem = 10080,
  AppearLineSuperGem = 10090,
  AppearCrossSuperGem = 10100,
  AppearBlockSuperGem = 10110,
  AppearPlusTurnGem = 10120,
  AppearMinusTurnGem = 10130,
};

/// The girl who leads the player through the tutorial.
inline constexpr int TUTORIAL_GUIDE_ID = 4;

// The values of these two lie beyond the reach of the general `EnumName`, so they bring their own names.
std::string EnumName(TutorialType type);
std::string EnumName(TutorialStageType type);
void ReadField(const FieldValue& value, TutorialType& field);
void ReadField(const FieldValue& value, TutorialStageType& field);

}  // namespace velmora
