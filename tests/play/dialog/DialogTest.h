#pragma once

#include "core/data/DialogDatabase.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "localserver/content/Content.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

class DialogTest : public PlayTest {
 protected:
  /// In the sample save Marina has all hearts and one star, and Poppy four hearts.
  static constexpr int MARINA = 3;
  static constexpr int POPPY = 4;
  static constexpr LocalizationLanguage LANGUAGES[] = {
      LocalizationLanguage::English, LocalizationLanguage::Russian, LocalizationLanguage::Japanese,
      LocalizationLanguage::Chinese};

  static GirlStaticData& Girl() { return *MainData().SelectedGirl(); }

  /// Starts from the sample save, in her room.
  void Visit(int girlId, PlaySetup setup = {}) {
    setup.sampleSave = "midgame";
    Start(std::move(setup));
    Enter(girlId);
  }

  void Enter(int girlId) {
    Popups().HideAll();
    MainData().SetSelectedGirl(FindById(StaticData::Data().Girls, girlId));
    MainData().SetSelectedZone(*PlayerData().ZonesData.Find(Girl().DefaultZone));
    Dialogs().ShowDialogScreen();
    driver.Step();
  }

  /// Taps the lines of a dialog away until that is shown.
  void ReadUntil(std::string_view path) {
    for (int taps = 0; taps < 200 && !driver.IsShown(path); ++taps) {
      if (driver.IsShown("DialogBubble")) driver.TapAt({540, 200});
      driver.Wait(0.1f);
    }
    driver.WaitFor(path, 0.1f);
  }

  /// The right or a wrong answer among those on the screen.
  std::string AnswerText(bool isRight) const {
    for (const auto& group : DialogDatabase::Data().QuestionGroups) {
      for (const auto& question : group.Questions) {
        if (!driver.ShowsText(Locale::Get(question->LocalizationKey))) continue;
        return Locale::Get(question->AnswersKeys[(question->CorrectAnswer + !isRight) % 3].AnswerKey);
      }
    }
    throw DriverError("No question is shown");
  }

  /// Starts a talk and answers its question.
  void Talk(bool isRight) {
    driver.Tap("TalkButton/Active");
    // Not even in the moment before the talk begins may the back key cut it short.
    driver.Back();
    EXPECT_FALSE(driver.IsShown("ReplicaBubble"));
    ReadUntil("AnswerGroup");
    driver.TapText(AnswerText(isRight));
    driver.WaitUntilGone("AnswerGroup");
  }
};

}  // namespace velmora
