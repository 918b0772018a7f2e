/*
 * Answers questions about a zone from the static data and the player's profile, and changes
 * neither. Unlock conditions pass through `JudgeCondition`, which gives one of four states, and
 * its two callers reduce that state to yes or no by different standards. The girl lists build on
 * each other: the won girls are the announced ones minus those still locked.
 */
#include "map/town/ZoneRules.h"

#include <charconv>

#include "core/data/StaticData.h"
#include "core/log/MainLogger.h"
#include "engine/base/EnumName.h"

namespace velmora {
namespace {

// The whole text has to be the number: "12" gives 12, while "12a", " 12", an empty text and a
// value too large for `int` give nothing.
std::optional<int> ParseId(const std::string& text) {
  int id = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, id);
  return error == std::errc() && stop == end ? std::optional(id) : std::nullopt;
}

}  // namespace

bool IsOpenAt(const ZoneStaticData& zone, DayTimeType time) {
  return std::ranges::count(zone.OpenDayTime, time) > 0;
}

std::vector<int> UnlockGirlIds(const ZoneStaticData& zone) {
  if (zone.UnlockedGirls) return *zone.UnlockedGirls;
  return zone.UnlockedGirl ? std::vector{*zone.UnlockedGirl} : std::vector<int>();
}

Records<GirlStaticData> GirlsToUnlock(const ZoneStaticData& zone) {
  std::vector<int> ids = zone.UnlockedGirls.value_or(std::vector<int>());
  if (ids.empty() && zone.UnlockedGirl) ids = {*zone.UnlockedGirl};
  // Erasing works on this copy, so the static data keeps its girls. An id that matches no girl
  // drops out silently.
  Records<GirlStaticData> girls = StaticData::Data().Girls;
  std::erase_if(girls, [&](const auto& girl) { return std::ranges::count(ids, girl->Id) == 0; });
  return girls;
}

Records<GirlStaticData> GirlsWonWith(const ZoneStaticData& zone) {
  Records<GirlStaticData> girls = GirlsToUnlock(zone);
  // Looks at the state at the moment of the call, so the answer means something only after the
  // unlocking has gone through.
  std::erase_if(girls, [](const auto& girl) { return girl->State == GirlState::Locked; });
  return girls;
}

ConditionState JudgeCondition(const ZoneOpenCondition& condition) {
  using enum ConditionState;
  const StaticData& data = StaticData::Data();
  const auto judge = [&](int reached) { return reached >= condition.Count ? Met : NotMet; };
  // Parsed for any type, but a `ReachDay` condition ignores the result and is judged by the day
  // even when its parameter is no number.
  const std::optional<int> id = ParseId(condition.Parameter);
  switch (condition.Type) {
    case ZoneOpenConditionType::ReachDay: return judge(data.Profile.Day);
    case ZoneOpenConditionType::DateGirl:
      // With `Count` 3, a girl at `CurrentDate` 2 gives `NotMet` and at 3 `Met`.
      if (const auto girl = FindById(data.Girls, id)) return judge(girl->CurrentDate);
      return id ? Unknown : Malformed;
    case ZoneOpenConditionType::Items:
      if (const auto item = FindById(data.Items, id)) return judge(item->Count);
      return id ? Unknown : Malformed;
  }
  return Unknown;
}

bool IsMetOrUnknown(const ZoneOpenCondition& condition) {
  const ConditionState state = JudgeCondition(condition);
  return state == ConditionState::Met || state == ConditionState::Unknown;
}

bool IsReadyToUnlock(const ZoneData& zone) {
  if (zone.ZoneInfo()->IsAvailableSoon) return false;
  // A zone without conditions passes, since `all_of` is true for an empty list.
  return std::ranges::all_of(zone.Conditions, IsMetOrUnknown);
}

bool AreAllConditionsMet(const ZoneData& zone) {
  bool areMet = true;
  // The loop does not stop at an unmet condition, so a malformed one behind it is still found and
  // logged.
  for (const ZoneOpenCondition& condition : zone.Conditions) {
    const ConditionState state = JudgeCondition(condition);
    if (state == ConditionState::Malformed) {
      MainLogger::LogFormat(LogErrorType::NotCriticalError,
                            "Exception when try to parse {0} open zone condition for zone = {1}",
                            condition.Type == ZoneOpenConditionType::DateGirl ? "girl date" : "item",
                            EnumName(zone.ZoneInfo()->Id));
      return false;
    }
    areMet &= state == ConditionState::Met;
  }
  return areMet;
}

}  // namespace velmora
