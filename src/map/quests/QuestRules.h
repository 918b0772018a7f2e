// What follows from the quests' records alone.
#pragma once

#include <optional>

#include "core/data/QuestRecords.h"

namespace velmora {

struct GirlStaticData;
struct StaticData;

/// How far the player has come in a kind of goal, where the saved state tells. Throws when a zone that it has
/// to look at is missing.
std::optional<int> AchievedSoFar(const StaticData& data, QuestGoalType type);

/// Whether it is in progress or waits to be claimed.
bool IsListed(const QuestInfo& quest);
/// Those of one type, in the order of the quests window.
Records<QuestInfo> ListedQuests(const Records<QuestInfo>& quests, QuestType type);

/// The crystals that the missing part of a goal costs.
int SkipPrice(const QuestGoalInfo& goal);

/// The girl whose message carries this photo, or null.
std::shared_ptr<GirlStaticData> SenderOfPhoto(const StaticData& data, int photoId);

const char* QuestIconId(QuestGroup group);

}  // namespace velmora
