#pragma once

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "dialog/screen/UIDialogWindow.h"
#include "engine/base/EnumName.h"
#include "localserver/game/Player.h"
#include "map/town/MapGameplayManager.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {

class GirlsPlayTest : public PlayTest {
 protected:
  using Progress = localserver::Progress;
  static constexpr int MARINA = 3;
  static constexpr int GUIDE = 4;

  /// A player past the tutorial, on the map with nothing open.
  void StartWith(std::function<void(Progress&)> edit = [](Progress&) {}) {
    Start(
        {.sampleSave = "midgame", .editPlayer = [=](localserver::Player& player) { edit(player.progress); }});
    Settle();
  }

  /// Closes whatever the main menu has opened by itself.
  void Settle() {
    driver.Wait(1);
    Popups().HideAll();
    driver.Step();
  }

  static std::shared_ptr<GirlStaticData> Girl(int id) { return FindById(StaticData::Data().Girls, id); }
  static int Held(int itemId) { return FindById(StaticData::Data().Items, itemId)->Count; }

  /// Goes to her room, as a tap on the map does.
  void Visit(int girlId) {
    MainData().SetSelectedGirl(Girl(girlId));
    MainData().SetSelectedZone(MapGameplayManager::Instance().GetGirlZone(*Girl(girlId)));
    UIManager::Instance().HideAllWindows();
    Areas().Dialog.Show(std::nullopt);
    driver.WaitFor<UIDialogWindow>();
  }

  void BeginPromo(PromoType type) {
    const int id = static_cast<int>(type) + 1;
    Backend().EditPlayer([=](localserver::Player& player) {
      player.Begin(localserver::HappeningKind::Promo, id);
      player.MarkAnnounced(localserver::HappeningKind::Promo, id);
    });
    Sync();
  }

  /// From now on what the quests would be told goes to `questReports`, as "type amount key".
  void WatchQuests() {
    Areas().Quests.UpdateQuestProgress = [this](QuestGoalType type, int amount, std::optional<int> key) {
      questReports.push_back(Format("{0} {1} {2}", EnumName(type), amount, key ? ToText(*key) : "-"));
    };
  }

  /// Runs `look` in each language, with the suffix for its screenshots.
  void InAllLanguages(const std::function<void(const std::string&)>& look) {
    using enum LocalizationLanguage;
    for (const LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
      Locale::Change(language);
      look(Format("_{0}", EnumName(language)));
    }
  }

  std::vector<std::string> questReports;
};

}  // namespace velmora
