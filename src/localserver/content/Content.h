#pragma once

#include <filesystem>

#include "localserver/content/Sheets.h"

namespace velmora::localserver {

inline constexpr int CASH_ITEM = 0;
inline constexpr int CRYSTALS_ITEM = 1;
inline constexpr int MAX_HEARTS = 5;
inline constexpr int MAX_STARS = 4;

// The ids of what every girl has. Her photos count from 1: one for each heart, then one for each star.
constexpr int PhotoId(int girl, int number) { return girl * 100 + number; }
constexpr int IdleMessageId(int girl, int number) { return girl * 100 + 10 + number; }
constexpr int FactMessageId(int girl, int fact) { return girl * 100 + 20 + fact; }
constexpr int OutfitId(int girl, OutfitType type) { return girl * 100 + static_cast<int>(type); }

enum class HappeningKind { Promo, TimedEvent, PuzzleEvent, Dungeon, BorrowGirl, Crosspromo };

/// A promotion or an event: something that comes round on a schedule.
struct Happening {
  HappeningKind Kind{};
  int Id = 0;
  Extras Plan;
};

/// All definitions: what the client is sent, and what only the server needs to know about them.
struct Content {
  SRIStaticData Wire;  ///< Every map in it is present.
  Rules Numbers;
  IdMap<GirlSheet> GirlSheets;
  IdMap<int> NextQuests;
  std::vector<Happening> Happenings;

  const SRIStaticDataMainBalance& Balance() const { return Wire.main_balance->begin()->second; }
  /// Throws when there is none.
  const Happening& HappeningOf(HappeningKind kind, int id) const;
};

/// Reads a content folder. Throws a ContentError that names the file at fault.
Content LoadContent(const std::filesystem::path& folder);

/// Adds a girl with her photos, messages and items. The facts must be loaded.
void AddGirl(Content& content, const GirlSheet& girl, const CommonGirlSheet& common);

/// Turns a script into lines, questions and stages. Its girl must be loaded.
void AddScript(SRIStaticData& wire, const Script& script);

/// The stage that a key starts, or null.
const SRIStaticDataDialogStage* FindScene(const SRIStaticData& wire, std::string_view key);

/// How many questions a girl's first dialog asks before its date, or none when it leads to no date.
std::optional<int> QuestionsBeforeFirstDate(const SRIStaticData& wire, int girl);

/// The most questions that one of her talks asks.
int MostQuestionsInATalk(const SRIStaticData& wire, int girl);

}  // namespace velmora::localserver
