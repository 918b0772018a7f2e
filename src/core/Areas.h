#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Maindata.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "wire/Enums.h"

namespace velmora {

class Node;

/// The badges of new things, as bit flags.
enum class ActivityType {
  NewMessage = 1,
  NewPhoto = 2,
  NewShopItems = 4,
  NewGirl = 8,
  NewQuest = 16,
  NewDailyQuest = 32,
  NewEventQuest = 64,
  NewNormalQuest = 128
};

constexpr ActivityType operator|(ActivityType a, ActivityType b) { return ActivityType(int(a) | int(b)); }
constexpr ActivityType operator&(ActivityType a, ActivityType b) { return ActivityType(int(a) & int(b)); }

/// The tabs of the main menu.
enum class UIMainMenuButtonType { Phone = 0, Map = 1, Profile = 2, Shop = 3, Quest = 4 };

/// A popup with a title, a description and nothing else, for code that lies below the interface.
struct Notice {
  enum class Kind { Inform, TechWorks };

  Kind kind = Kind::Inform;
  std::string titleKey;
  std::string descriptionKey;
  /// A text already made for the player, shown as it is in place of the key's.
  std::string description;
  /// A sprite in place of an information's warning sign.
  std::string iconId;
  std::optional<int> order;
  /// Goes in front of the open popups and the input blocker, instead of waiting for its turn.
  bool isUrgent = false;
  /// Its confirmation buys with the player's money, and answers only a tap meant for it.
  bool isPurchase = false;
  Callback<> onConfirm;
  Callback<> onCancel;
};

/// One call from a lower floor into the code above it. Until a function is assigned, it does nothing and
/// returns its result type's default.
template <class Signature>
class AreaCall;

template <class Result, class... Args>
class AreaCall<Result(Args...)> {
 public:
  void operator=(std::function<Result(Args...)> function) { target = std::move(function); }
  Result operator()(Args... args) const { return target ? target(std::forward<Args>(args)...) : Result(); }
  bool IsWired() const { return bool(target); }

 private:
  std::function<Result(Args...)> target;
};

/// Everything that core/, server/ and ui/ ask of the game's areas, which they may not include. The
/// application wires each call once, at the start; a test wires the few that it wants to watch.
struct AreaCalls {
  struct {
    AreaCall<void()> InitVisualEffects;
    /// Ends a running match as lost.
    AreaCall<void()> TechnicalWorkCheck;
    /// Makes a counter of puzzle-event points as a child of the node.
    AreaCall<Ref<Node>(Node& parent)> CreateBerryCounter;
    AreaCall<void(Node& counter, float count)> SetBerryCount;
  } Match;

  struct {
    /// Replaces the session's `ZonesData` and refreshes the main menu.
    AreaCall<void()> PrepareZones;
    /// Works out anew which girls each zone shows.
    AreaCall<void()> PrepareGirls;
  } Map;

  struct {
    AreaCall<void()> Init;
    /// Recounts the quest badges.
    AreaCall<void()> CheckCompletedQuests;
    /// Advances the goals of that type that ask for this key or for none. Without a key, all of them.
    AreaCall<void(QuestGoalType type, int amount, std::optional<int> key)> UpdateQuestProgress;
  } Quests;

  struct {
    AreaCall<void()> Init;
    AreaCall<void(ActivityType types, int count)> SetActivityItem;
  } Activity;

  struct {
    AreaCall<void()> Init;
    /// A forced call raises no full-completion event.
    AreaCall<void(int tutorialStep, bool complete, bool isForce)> CompleteTutorialStep;
    /// Whether a tutorial of the interface is still open, or the tutorials are not loaded yet.
    AreaCall<bool()> IsUnfinished;

    /// True where no tutorial is wired, so that nothing waits for one.
    bool IsTutorialFullComplete() const { return !IsUnfinished(); }
  } Tutorial;

  struct {
    AreaCall<void()> Init;
    /// Opens the dialog screen at a stage, or in the selected girl's room when there is none.
    AreaCall<void(std::optional<std::string> stageKey)> Show;
  } Dialog;

  struct {
    AreaCall<void(UIMainMenuButtonType tab, std::optional<MapType> map)> Show;
    AreaCall<void()> Refresh;
    /// Makes the tooltip of a gacha reward group as a child of the node, and shows it. Without a text it
    /// stays as its template has it.
    AreaCall<void(Node& parent, std::optional<std::string> text, GatchaRewardType group, Vec2 worldPosition)>
        ShowGatchaGroupTooltip;
  } MainMenu;

  struct {
    /// Where the faces of the girls' figures that are shown lie, in world space, each with her figure.
    AreaCall<std::vector<std::pair<const Node*, Rect>>()> FaceBounds;
  } Girls;

  /// What core/ asks of ui/.
  struct {
    AreaCall<void(const std::string& text, Node& anchor)> ShowTooltip;
    AreaCall<void(const std::string& value, const std::string& spriteId, float seconds)> ShowIncomeTooltip;
  } Tooltips;

  /// What server/ asks of ui/.
  struct {
    /// Gives the popup.
    AreaCall<Ref<Object>(const Notice& notice)> ShowNotice;
    AreaCall<void(bool isLocked)> LockUI;
  } Ui;

  /// What anyone may ask of the application.
  struct {
    /// Starts the game over from its splash screen.
    AreaCall<void()> ReInit;
  } App;
};

/// The running game's calls: `Areas().Map.PrepareGirls()`.
AreaCalls& Areas();

}  // namespace velmora
