/*
 * Turns the two tutorial enums into names for the log and reads them back from the script. Both
 * directions rest on the member lists described here, through two templates that the public
 * overloads share.
 */
#include "map/tutorial/TutorialTypes.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/templates/Fields.h"

namespace velmora {

// A new member has to be added to these lists as well as to the enum. Left out, it would be
// printed as a number, and its name in the script would be rejected.
BOOST_DESCRIBE_ENUM(TutorialType, None, FirstMap, UpgradeUserSkill, NewGirlVisit, GirlInfo, GirlGift,
                    GirlDialogAndDating, GirlCompliment, FinishTutorial, Match3StartMatch,
                    Match3DestroyBaseGems, Match3DestroyFavouriteGems, Match3DestroyUnFavouriteGems,
                    Match3DestroyHearts, Match3AppearLineSuperGem, Match3AppearCrossSuperGem,
                    Match3AppearBlockSuperGem, Match3AppearPlusTurnGem, Match3AppearMinusTurnGem)
BOOST_DESCRIBE_ENUM(TutorialStageType, None, Map0, Map1, Map2, UserSkill0, UserSkill1, DateGirl0, DateGirl1,
                    DateGirl2, DateGirl3, DateGirl4, GirlInfo0, GirlInfo1, GirlInfo2, GirlInfo2_1, GirlInfo3,
                    GirlGift0, GirlGift1, GirlDialog0, GirlDialog1, GirlDating0, GirlCompliment0,
                    GirlCompliment1, TutorFinish, Intro0, Intro1, Intro2, Intro3, GemHighlight,
                    DestroyBaseGem, DestroyFavoriteGem, DestroyUnfavoriteGem, DestroyPassionGem,
                    AppearLineSuperGem, AppearCrossSuperGem, AppearBlockSuperGem, AppearPlusTurnGem,
                    AppearMinusTurnGem)

namespace {

template <class Enum>
std::string NameOrNumber(Enum value) {
  // Null is the fallback for a value that is not described: 110 gives "UpgradeUserSkill", while
  // 115 gives "115".
  const char* name = boost::describe::enum_to_string(value, nullptr);
  return name ? name : std::to_string(static_cast<int>(value));
}

template <class Enum>
void ReadName(const FieldValue& value, Enum& field, std::string_view problem) {
  // The text must match a member's name exactly, so the number "110" is not accepted. The copy
  // provides the terminating zero that the C string parameter needs. On a mismatch the field keeps
  // its former value.
  if (!boost::describe::enum_from_string(std::string(value.text).c_str(), field)) value.Fail(problem);
}

}  // namespace

std::string EnumName(TutorialType type) { return NameOrNumber(type); }
std::string EnumName(TutorialStageType type) { return NameOrNumber(type); }

// These overloads differ in the enum they fill and the message they fail with.
void ReadField(const FieldValue& value, TutorialType& field) {
  ReadName(value, field, "expected a member of TutorialType");
}

void ReadField(const FieldValue& value, TutorialStageType& field) {
  ReadName(value, field, "expected a member of TutorialStageType");
}

}  // namespace velmora
