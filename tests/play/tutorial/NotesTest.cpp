// The notes that the board brings up when it first has the occasion.
#include <set>

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Image.h"
#include "localserver/game/Player.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/FieldCell.h"
#include "match3/board/GemElement.h"
#include "match3/board/GemLooks.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "support/MatchBot.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

using enum TutorialStageType;
using Stages = std::vector<TutorialStageType>;

/// A date of someone who is through the tutorial, but has seen none of the notes.
class NotesTest : public PlayTest {
 protected:
  static constexpr int MARINA = 3;

  void SetUp() override {
    Start({.sampleSave = "midgame", .editPlayer = [](localserver::Player& player) {
             // Steps are kept as the numbers of `TutorialType`, so dropping those above
             // Match3StartMatch makes the later ones unseen again, while that step and the lower
             // ones stay done.
             std::erase_if(player.progress.tutorial_steps,
                           [](int step) { return step > static_cast<int>(TutorialType::Match3StartMatch); });
           }});
    Popups().HideAll();
    girl = FindById(StaticData::Data().Girls, MARINA);
    MainData().SetSelectedGirl(girl);
    MainData().SetSelectedZone(PlayerData().ZonesData.at(ZoneType::Beach));
    Match3GameplayManager::Instance().StartGame(MatchGameMode::Game);
    bot.WaitForTurn();
    board = driver.Find<MainField>();
    // The goal is put far out of reach, so that the long chains don't win the date while notes are
    // still to come.
    CurrentMatch().SetGoalScore(100000);
    // With the special gems out of the match's list, none falls in by chance and brings up its
    // note at the wrong moment. Those that a test needs come from Lay.
    std::erase_if(CurrentMatch().Gems, [](const auto& gem) { return !IsColorGem(gem->Type); });
  }

  GemElement& Lay(GemType type, int column, int row) {
    // Creating a gem is a routine, so it is started and given a frame before the cell is asked for
    // its new gem.
    board->StartRoutine(board->CreateGem(column, row, type, GemColor::None, true));
    driver.Step();
    return *board->GetCell(column, row).CurrentGem();
  }

  /// Lays a chain up the first column and down the second, and plays it.
  void PlayChain(GemType type, int length) {
    MatchBot::Chain chain;
    // The first nine gems go from row 8 to row 0 of column 0, and the rest go on from row 0 of
    // column 1. With a length of 12, number 8 lies at (0, 0), number 9 beside it at (1, 0), and
    // number 11 at (1, 2), so the chain has no gap at the turn.
    for (int i = 0; i < length; ++i) chain.push_back(i < 9 ? Lay(type, 0, 8 - i) : Lay(type, 1, i - 9));
    driver.Wait(0.5f);
    bot.Play(chain);
  }

  /// Taps away every note that comes.
  Stages ReadNotes() {
    Stages read;
    driver.WaitUntil([] { return Tutorials().IsStageShown(); }, "a note");
    while (Tutorials().IsStageShown()) {
      driver.Wait(2);
      read.push_back(Tutorials().CurrentStage()->Id);
      CheckScreen("note_" + EnumName(read.back()));
      // The lit gems are gathered while the note is up, since the highlight does not outlast it.
      // The loop reads the gem of each cell without a check, so the board has to be full at this
      // point.
      for (const Ref<FieldCell>& cell : board->Cells()) {
        if (cell->CurrentGem()->IsHighlighted()) lit.insert(cell->CurrentGem()->Type());
      }
      driver.TapAt({540, 20});
      // One chain can bring two notes. The pause lets the second appear before the loop looks
      // again; without it the list could end after the first.
      driver.Wait(0.5f);
    }
    bot.WaitForTurn();
    return read;
  }

  std::shared_ptr<GirlStaticData> girl;
  Ref<MainField> board;
  /// The kinds of gem that stood out of the shade of a note.
  std::set<GemType> lit;
  MatchBot bot{driver};
};

TEST_F(NotesTest, EachComesAtItsOccasionAndLeavesTheBoardAsItWas) {
  const GemType neutral = GemType::Blue;
  // The table below takes blue for a colour that she neither favours nor dislikes. If the static
  // data changes that, the test stops here and not at a puzzling list of notes.
  ASSERT_TRUE(neutral != girl->FavoriteGem && neutral != girl->UnfavoriteGem);
  const struct {
    GemType type;
    int length;
    Stages notes;
  } chains[] = {{neutral, 6, {DestroyBaseGem, AppearLineSuperGem}},
                {girl->FavoriteGem, 9, {DestroyFavoriteGem, AppearCrossSuperGem}},
                {girl->UnfavoriteGem, 12, {DestroyUnfavoriteGem, AppearBlockSuperGem}},
                {GemType::Heart, 3, {DestroyPassionGem}}};
  // The type picks the first note and the length the second: 6 gems bring the line gem, 9 the
  // cross and 12 the block, while 3 hearts bring just their own note. A type or length used twice
  // would find its note already read.
  for (const auto& [type, length, notes] : chains) {
    PlayChain(type, length);
    EXPECT_EQ(ReadNotes(), notes);
  }
  // These two gems need no chain, as their notes come when they appear on the board.
  Lay(GemType::AdditionalTurn, 3, 0);
  EXPECT_EQ(ReadNotes(), Stages{AppearPlusTurnGem});
  Lay(GemType::RemoveTurn, 5, 0);
  EXPECT_EQ(ReadNotes(), Stages{AppearMinusTurnGem});

  for (const Ref<FieldCell>& cell : board->Cells()) EXPECT_FALSE(cell->CurrentGem()->IsHighlighted());
  using enum GemType;
  EXPECT_THAT(lit,
              testing::IsSupersetOf({RemoveColumn, RemoveCross, RemoveBlock, AdditionalTurn, RemoveTurn}))
      << "a gem that a note is about stands out of its shade";
}

class NoteSubjectTest : public NotesTest, public testing::WithParamInterface<LocalizationLanguage> {
 protected:
  /// Waits for the note, and gives the gem that its picture shows.
  std::shared_ptr<Gem> ShownGem(TutorialStageType stage) {
    driver.WaitUntil([] { return Tutorials().IsStageShown(); }, "a note");
    EXPECT_EQ(Tutorials().CurrentStage()->Id, stage);
    driver.Wait(1);
    const Image& icon = *driver.WaitFor("Card/Icon").Get<Image>();
    // The way goes back from the picture to the record: the name of the sprite is matched with the
    // icon of a gem. The result may be null, so the tests check it before they use it.
    const std::string id = icon.GetSprite() ? icon.GetSprite()->name : "";
    return FindBy(StaticData::Data().Gems, &Gem::IconResourceId, id);
  }

  int CountOnBoard(GemType type) const {
    return static_cast<int>(std::ranges::count_if(board->Cells(), [&](const Ref<FieldCell>& cell) {
      return cell->CurrentGem() && cell->CurrentGem()->Type() == type;
    }));
  }

  // Unlike ReadNotes, this does not wait for a note, so one must be up already. It taps away those
  // that follow as well, and returns when the next chain can be played.
  void TapNoteAway() {
    driver.TapAt({540, 20});
    driver.Wait(0.5f);
    while (Tutorials().IsStageShown()) {
      driver.TapAt({540, 20});
      driver.Wait(0.5f);
    }
    bot.WaitForTurn();
  }
};

TEST_P(NoteSubjectTest, TheChainsNoteShowsAGemOfTheBoardAndTheFavouritesNamesHerColourAndShowsIt) {
  const std::string language(EnumName(GetParam()));
  Locale::Change(GetParam());
  std::vector<GemType> neutral;
  for (const GemType type : {GemType::Red, GemType::Green, GemType::Blue, GemType::Purple}) {
    if (type != girl->FavoriteGem && type != girl->UnfavoriteGem) neutral.push_back(type);
  }
  // Of the four colours one is her favourite and one her unfavourite, which leaves two: one to
  // link and one to fill the board with.
  ASSERT_EQ(neutral.size(), 2u);
  // The chain takes the last of its colour off the board, and no more of it falls in.
  const GemType linked = neutral[0];
  // The colour leaves the list first and the board second, so that no gem of it can drop in
  // between. The three that PlayChain lays are then the last ones, and the count after the chain
  // must be 0.
  std::erase_if(CurrentMatch().Gems, [&](const auto& gem) { return gem->Type == linked; });
  for (const Ref<FieldCell>& cell : board->Cells()) {
    if (cell->CurrentGem()->Type() == linked) Lay(neutral[1], cell->Key.column, cell->Key.row);
  }
  PlayChain(linked, 3);
  const auto chainGem = ShownGem(DestroyBaseGem);
  ASSERT_TRUE(chainGem);
  EXPECT_EQ(CountOnBoard(linked), 0);
  // The linked colour is gone by now, so a note that simply showed the gem of the chain would fail
  // here.
  EXPECT_GT(CountOnBoard(chainGem->Type), 0) << chainGem->IconResourceId << " is not on the board";
  CheckScreen("note_chain_" + language);
  TapNoteAway();

  PlayChain(girl->FavoriteGem, 3);
  const auto favourite = ShownGem(DestroyFavoriteGem);
  ASSERT_TRUE(favourite);
  EXPECT_EQ(favourite->Type, girl->FavoriteGem);
  const std::string note = driver.TextOf("Card/Text");
  EXPECT_THAT(note, testing::HasSubstr(Locale::Get(ColourNameKey(girl->FavoriteGem))));
  // A placeholder left in the text would mean that the name of the colour was not filled in.
  EXPECT_THAT(note, testing::Not(testing::HasSubstr("{0}")));
  CheckScreen("note_favourite_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, NoteSubjectTest,
                         testing::Values(LocalizationLanguage::English, LocalizationLanguage::Russian,
                                         LocalizationLanguage::Japanese, LocalizationLanguage::Chinese),
                         [](const auto& language) { return EnumName(language.param); });

}  // namespace
}  // namespace velmora
