// What the girl says on the match screen.

#include "core/data/GirlRecords.h"
#include "core/data/Session.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/platform/Settings.h"
#include "engine/templates/Template.h"
#include "engine/ui/Image.h"
#include "match3/screen/UIMatch3Window.h"

namespace velmora {
namespace {

// Filters a copy of the list, so the girl's own list keeps her lines of other types.
Records<ReplicInfo> LinesOfSelectedGirl(ReplicType type) {
  Records<ReplicInfo> lines = MainData().SelectedGirl()->Replics;
  std::erase_if(lines, [type](const auto& line) { return line->Type != type; });
  return lines;
}

}  // namespace

void UIMatch3Window::ShowReplic() {
  if ((bubble && !bubble->isReady()) || CurrentMatch().GameMode() == MatchGameMode::DungeonEventGame) return;
  const std::shared_ptr<GirlStaticData> girl = MainData().SelectedGirl();
  const auto* placement = girlImagesSettings.getByGirlId(girl->Id);
  if (!placement) return;
  // Asked for only after the checks above, because SequenceReplic moves the saved position on: a
  // line fetched but not shown would be skipped.
  const std::shared_ptr<ReplicInfo> line = SequenceReplic(ReplicType::SuperGemReplics);
  if (!line) return;

  if (!bubble) bubble = Instantiate<UIGirlImageBubble>(bubbleTemplate, girlImage->GetNode());
  SoundManager::Instance().PlayReplica(line->LocalizationKey, girl, true);
  bubble->StartPrinting(*placement, *line);
}

std::shared_ptr<ReplicInfo> UIMatch3Window::SequenceReplic(ReplicType type) {
  Records<ReplicInfo> lines = LinesOfSelectedGirl(type);
  if (lines.empty()) return nullptr;
  // The saved number is a position in the list, so it needs an order that does not depend on how
  // the data arrived.
  std::ranges::stable_sort(lines, {}, &ReplicInfo::LocalizationKey);

  Settings& settings = Service<Settings>();
  const std::string key = Format("girl_{0}_last_super_gem_replica_number", MainData().SelectedGirl()->Id);
  int index = settings.GetInt(key);
  // With three lines, a stored 2 gives the last one and stores 3; the next call finds 3 out of
  // range and starts again at 0. The same check covers a list that has become shorter since.
  if (index < 0 || index >= std::ssize(lines)) index = 0;
  settings.SetInt(key, index + 1);
  return lines[index];
}

std::shared_ptr<ReplicInfo> UIMatch3Window::GetRandomReplic(ReplicType type) {
  const Records<ReplicInfo> lines = LinesOfSelectedGirl(type);
  // The empty list is caught first, as there would be nothing to pick from.
  return lines.empty() ? nullptr : Random().Pick(lines);
}

}  // namespace velmora
