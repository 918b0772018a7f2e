/*
 * Checks that dialogs walk their chain of stages and that the text printer types its texts one
 * after another. The dialog test fills the shared database, lets Init index it, and records
 * started ids and ends in one string, so their order is checked too.
 */
#include "core/data/DialogDatabase.h"
#include "dialog/bubble/UITextPrinter.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "engine/text/Text.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

using RunnerTest = EngineTest;

TEST_F(RunnerTest, WalksAChainAndPrefersCommonStages) {
  const auto stage = [](int id, std::string key, std::vector<std::optional<int>> next = {}) {
    return Share(DialogStageInfo{.LocalizationKey = key, .Id = id, .Childrens = next});
  };
  // Id 2 and key "a" each occur in both lists. The common stage keeps id 2, so "shadowed" is
  // dropped and cannot be started later.
  DialogDatabase::Data().DialogStagesMain = {
      .GirlsDialogStages = {{3, {stage(2, "shadowed"), stage(3, "a"), stage(4, "dangling", {99})}}},
      .OtherDialogStages = {stage(1, "a", {2, 3}), stage(2, "b")}};
  std::string trace;
  Dialogs().OnDialogStageStarted.Add(
      this, [&](const DialogStageInfo& started) { trace += std::to_string(started.Id); });
  Dialogs().OnDialogEnded.Add(this, [&] { trace += "."; });
  Dialogs().Init();
  EXPECT_TRUE(WasLogged("Dialog stage with id 2 already added to dictionary"));

  // Key "a" starts common stage 1, not the girl's 3; its first child, 2, follows, and having no
  // children it ends the dialog.
  Dialogs().StartDialog("a");
  Dialogs().NextStage();
  Dialogs().NextStage();
  EXPECT_EQ(trace, "12.");

  Dialogs().StartDialog("shadowed");
  EXPECT_TRUE(WasLogged("Can't find LocalizationKey shadowed in dialog stages list"));
  Dialogs().StartDialog("dangling");
  // Child 99 does not exist. This step, the explicit end and the step after it add just one end to
  // the trace.
  Dialogs().NextStage();
  Dialogs().EndCurrentDialog();
  Dialogs().NextStage();
  EXPECT_EQ(trace, "12.4.");
}

using TextPrinterTest = EngineTest;

TEST_F(TextPrinterTest, TypesItsTextsInTurnAndCompletesOnce) {
  Node& node = Canvas().AddChild("Label");
  const Text& text = node.Add<Text>();
  UITextPrinter& printer = node.Add<UITextPrinter>();
  int completions = 0;
  printer.OnComplete.Add(this, [&] { ++completions; });

  printer.StartPrinting({"Привет", "Пока"});
  driver.WaitUntil([&] { return text.GetText() == "При"; });
  // Only the text being typed is completed; the second is still to come, so OnComplete has not
  // fired.
  printer.ForceComplete();
  EXPECT_EQ(text.GetText(), "Привет");
  EXPECT_EQ(completions, 0);
  driver.Wait(1);
  printer.ForceComplete();
  EXPECT_EQ(text.GetText(), "Пока");
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace velmora
