#include "core/data/QuestRecords.h"

#include <set>

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"

namespace velmora {

namespace {

/// All of a quest's text but that of the next quest.
std::string Describe(const QuestInfo& quest) {
  std::string goals;
  for (const auto& goal : quest.Goals) goals += (goals.empty() ? "" : " ") + goal->ToString();
  return Format("Goal {0} ({1}):\ntype {2}\nstatus {3}\ngroup {4}\ngoals {5}\nnext quest ", quest.TitleKey,
                Locale::Get(quest.TitleKey), EnumName(quest.Type), EnumName(quest.CompleteState),
                EnumName(quest.Group), goals);
}

}  // namespace

std::string QuestGoalInfo::ToString() const {
  return Format("Quest goal {0}:\ntype {1}\nparams {2}", Id, EnumName(Type), Parameters);
}

std::string QuestInfo::ToString() const {
  std::string text;
  std::set<const QuestInfo*> seen;  // A chain may lead back into itself.
  for (const QuestInfo* quest = this; quest && seen.insert(quest).second;) {
    text += Describe(*quest);
    quest = FindById(StaticData::Data().Quests, quest->NextQuestId).get();
  }
  return text;
}

}  // namespace velmora
