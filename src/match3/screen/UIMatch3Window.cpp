/*
 * Shows the state of the match around the board, and lets the counters follow the animation
 * instead of the rules. Refresh lays the screen out for the mode of the match. A destroyed gem or
 * a dropped berry sends a fly-out to its counter, and the handler that runs when it finishes adds
 * the value to the match's visual fields and redraws. Those fields are the shared state: the
 * finish handlers write them, and SetVisualProgress and SetPassionProgress read them. Init has to
 * come before the back button is used, since the click goes through the controller.
 */
#include "match3/screen/UIMatch3Window.h"

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/resources/ResourceManager.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match3/board/GemKinds.h"
#include "match3/board/Scoring.h"
#include "match3/screen/FlyOuts.h"
#include "match3/screen/UIMatch3Controller.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

constexpr Color EXTRA_MOVE_COLOR{1, 0.92156863f, 0.015686275f, 1};

bool IsDungeonMatch() { return CurrentMatch().GameMode() == MatchGameMode::DungeonEventGame; }

// With 30 of 120 the label reads "30/120" and the bar gets 0.25. A goal of zero fills the bar
// instead of dividing by zero. The share is not capped here, so 150 of 120 passes 1.25 on.
void ShowShare(Text& label, UIProgressBar& bar, int reached, int goal) {
  label.SetText(Format("{0}/{1}", reached, goal));
  bar.SetProgress(goal > 0 ? static_cast<float>(reached) / static_cast<float>(goal) : 1);
}

/// Lets a counter jump as something lands in it.
void Bump(Node& counter) {
  constexpr float SCALE = 1.18f;
  constexpr float SECONDS = 0.25f;
  // An earlier bump may still be running when the next item lands, and two tweens would fight over
  // the scale. The scale is set, not multiplied, so quick landings never add up beyond 1.18.
  tween::KillAll(counter);
  counter.SetScale(SCALE);
  tween::Scale(counter, 1, SECONDS);
}

}  // namespace

void UIMatch3Window::Describe(Fields& fields) {
  fields.Required("middleBackgroundImage", middleBackgroundImage);
  fields.Required("botBackgroundImage", botBackgroundImage);
  fields.Required("backButtonBackgroundImage", backButtonBackgroundImage);
  fields.Required("backButton", backButton);
  fields.Required("stage", stage);
  fields.Required("scoreText", scoreText);
  fields.Required("scoreProgressBar", scoreProgressBar);
  fields.Required("scoreIcon", scoreIcon);
  fields.Required("featherIcon", featherIcon);
  fields.Required("turnsPanel", turnsPanel);
  fields.Required("turnsLeftText", turnsLeftText);
  fields.Required("passionLevelTransform", passionLevelTransform);
  fields.Required("passionLevelText", passionLevelText);
  fields.Required("passionLevelProgressText", passionLevelProgressText);
  fields.Required("passionLevelProgressBar", passionLevelProgressBar);
  fields.Required("passionBurst", passionBurst);
  fields.Required("mojoPannel", mojoPannel);
  fields.Required("berryText", berryText);
  fields.Required("flyOuts", flyOuts);
  fields.Required("scoreTextTemplate", scoreTextTemplate);
  fields.Required("berryImageTemplate", berryImageTemplate);
  fields.Required("girlImage", girlImage);
  fields.Required("levelFrame", levelFrame);
  fields.Required("levelImage", levelImage);
  fields.Required("bubbleTemplate", bubbleTemplate);
  fields.List("bubble", girlImagesSettings.settings);
}

void UIMatch3Window::Init(UIMatch3Controller& owner) {
  controller = owner;
  backButton->OnClick.Add(this, &UIMatch3Window::ShowPreviousWindow);
  // A number does not fly over a popup, but its value still counts.
  Popups().OnPopupShown.Add(this, [this](UIBasePopup&) {
    for (const Ref<RewardFlyOut>& flyOut : flyOuts->GetAllBelow<RewardFlyOut>()) flyOut->Land();
  });
}

void UIMatch3Window::ShowPreviousWindow() { controller->OnBackButtonClick(); }

void UIMatch3Window::OnDisable() {
  // The window may serve the next match too, where none of this belongs.
  flyOuts->DestroyChildren();
  passionBurst->SetActive(false);
  // The field is emptied along with the destruction, so ShowReplic finds no bubble next time and
  // makes a new one.
  if (bubble) std::exchange(bubble, {})->GetNode().Destroy();
}

void UIMatch3Window::SetBackgroundTextures(MapType mapType, ZoneType type) {
  const bool isDungeon = mapType == MapType::DrovikEventMap;
  // The text becomes part of the sprite's id: a zone whose number is 3 gives
  // "zone_3_match3_bg_middle", a dungeon "zone_drovik_match3_bg_middle". The back button is the
  // exception, as a dungeon borrows the one of zone 0.
  const std::string zone = isDungeon ? "drovik" : ToText(static_cast<int>(type));
  middleBackgroundImage->SetSprite(SpriteById("zone_" + zone + "_match3_bg_middle"));
  botBackgroundImage->SetSprite(SpriteById("zone_" + zone + "_match3_bg_bot"));
  backButtonBackgroundImage->SetSprite(
      SpriteById("zone_" + (isDungeon ? "0" : zone) + "_match3_bg_back_button"));
}

// Sets both sides of each pair, the icons and the girl or level picture, because the same window
// may have shown a match of another mode before. The passion panel is hidden in a super game as
// well as in a dungeon.
void UIMatch3Window::Refresh() {
  const Match3Data& match = CurrentMatch();
  const bool isDungeon = IsDungeonMatch();
  RefreshBackButton();
  passionLevelTransform->SetActive(!isDungeon && match.GameMode() != MatchGameMode::SuperGame);
  mojoPannel->SetActive(!isDungeon && StaticData::Data().Profile.PuzzleEventData.IsRunning());
  scoreIcon->SetActive(!isDungeon);
  featherIcon->SetActive(isDungeon);

  girlImage->SetActive(!isDungeon);
  levelFrame->SetActive(isDungeon);
  if (isDungeon) {
    // The level is dereferenced unchecked, so a dungeon match must have its CurrentDungeonLevel
    // set before the first Refresh.
    levelImage->SetSprite(SpriteById(match.CurrentDungeonLevel->Image));
  } else {
    girlImage->SetSprite(SpriteById(Format("girl_{0}_match_sprite", MainData().SelectedGirl()->Id)));
  }
  SetVisualProgress();
}

// The player can leave only after both the first scenario and the whole tutorial. OnGemDestroyed
// asks again too, so the button can appear in the middle of a match.
void UIMatch3Window::RefreshBackButton() {
  backButton->SetActive(StaticData::Data().Profile.IsFirstScenarioComplete &&
                        Areas().Tutorial.IsTutorialFullComplete());
}

void UIMatch3Window::SetVisualProgress() {
  const Match3Data& match = CurrentMatch();
  // The visual score trails the real one while numbers are still in the air, which keeps the label
  // in step with what the player sees land.
  ShowShare(*scoreText, *scoreProgressBar, match.VisualScore, match.GoalScore());
  // The last move can collect a gem that costs one more.
  turnsLeftText->SetText(ToText(std::max(match.VisualTurnsLeft, 0)));
  berryText->SetText(ToText(match.VisualBerries));
  if (!IsDungeonMatch()) SetPassionProgress();
}

void UIMatch3Window::SetPassionProgress() {
  const Match3Data& match = CurrentMatch();
  const PassionLevel level = match.VisualPassionLevel;
  const StaticData& data = StaticData::Data();
  // The bonus grows with the level: 5 percent per level at level 3 shows "+15%". Without a
  // percentage the label keeps its former text.
  if (const std::optional<float> perLevel = PassionPercent(data.UserSkills))
    passionLevelText->SetText(Format("+{0}%", *perLevel * static_cast<float>(level.Level)));

  const int limit = PassionLimit(data.Match3Data.DefaultPassionLevelLimit, data.UserSkills);
  // A level equal to the limit still shows its counter; with a limit of 5, "Max" first appears at
  // level 6. A ToNextLevel of zero also means "Max", and testing it here keeps it from being shown
  // as a goal.
  if (level.ToNextLevel != 0 && level.Level <= limit) {
    ShowShare(*passionLevelProgressText, *passionLevelProgressBar, match.VisualPassionLevelProgress,
              level.ToNextLevel);
  } else {
    passionLevelProgressText->SetText("Max");
    passionLevelProgressBar->SetProgress(1);
  }
}

// The fly-out becomes a child of flyOuts, which is how OnDisable and the popup listener in Init
// reach it. The position comes in canvas units and must be converted before it is set as a world
// position.
template <class FlyOut>
FlyOut& UIMatch3Window::CreateFlyOut(const TemplatePtr& source, Vec2 position) {
  FlyOut& flyOut = *Instantiate<FlyOut>(source, *flyOuts);
  flyOut.GetNode().SetWorldPosition(Screen::CanvasToWorld(position));
  return flyOut;
}

void UIMatch3Window::OnGemDestroyed(int value, std::shared_ptr<Gem> gem, Vec2 position) {
  RefreshBackButton();
  // The turns counter is the default target, and the colour beside it assumes a turn gem. Any
  // other gem replaces both: hearts go to the passion progress, the rest to the score, in the
  // gem's own colour.
  Ref<Text> counter = turnsLeftText;
  Color color = gem->Type == GemType::RemoveTurn ? Color::Grey(0) : EXTRA_MOVE_COLOR;
  if (!IsTurnGem(gem->Type)) {
    counter = gem->Type == GemType::Heart ? passionLevelProgressText : scoreText;
    color = gem->GetColor();
  }
  // No counter changes yet. The value travels with the fly-out and is counted in
  // OnFinishTextMoving.
  CreateFlyOut<UIGemRewardText>(scoreTextTemplate, position)
      .Init(value, color, counter->GetNode().WorldPosition(), gem,
            {this, &UIMatch3Window::OnFinishTextMoving});
}

// Each drop is worth exactly 1. In a dungeon it is a feather and flies to the score, which counts
// feathers there; otherwise it flies to the berry counter.
void UIMatch3Window::OnBerryDropped(std::shared_ptr<Gem> gem, Vec2 position) {
  UIBerryRewardImage& flyOut = CreateFlyOut<UIBerryRewardImage>(berryImageTemplate, position);
  if (IsDungeonMatch()) {
    flyOut.Init(BerryType::DungeonEventFeather, 1, scoreText->GetNode().WorldPosition(), gem,
                {this, &UIMatch3Window::OnFinishFeatherMoving});
  } else {
    flyOut.Init(BerryType::PuzzleEventMojo, 1, berryText->GetNode().WorldPosition(), gem,
                {this, &UIMatch3Window::OnFinishBerryMoving});
  }
}

void UIMatch3Window::OnFinishTextMoving(const Gem& gem, int value) {
  // The fields must be advanced before the redraw, which reads them.
  UpdateVisualParameters(gem, value);
  SetVisualProgress();
}

void UIMatch3Window::OnFinishBerryMoving(const Gem&, int value) {
  CurrentMatch().VisualBerries += value;
  Bump(berryText->GetNode());
  SetVisualProgress();
}

void UIMatch3Window::OnFinishFeatherMoving(const Gem&, int value) {
  CurrentMatch().VisualScore += value;
  Bump(scoreText->GetNode());
  Bump(*featherIcon);
  SetVisualProgress();
}

// Must sort the gems as OnGemDestroyed does, or a number would land on one counter and change
// another. A turn gem's value is added as it stands, so one that takes turns has to bring a
// negative value. A heart's value is ignored: each heart is one step of passion.
void UIMatch3Window::UpdateVisualParameters(const Gem& gem, int value) {
  if (IsTurnGem(gem.Type)) {
    CurrentMatch().VisualTurnsLeft += value;
    Bump(*turnsPanel);
  } else if (gem.Type == GemType::Heart) {
    AdvanceVisualPassion();
  } else {
    CurrentMatch().VisualScore += value;
    Bump(scoreText->GetNode());
    Bump(*scoreIcon);
  }
}

void UIMatch3Window::AdvanceVisualPassion() {
  Match3Data& match = CurrentMatch();
  // This is a copy, so the threshold and the level number below stay those from before the rise.
  const PassionLevel level = match.VisualPassionLevel;
  const StaticData& data = StaticData::Data();
  // Once passion can rise no further, a heart changes neither the progress nor the panel's scale.
  if (!CanRaisePassion(level, match.VisualPassionLevelProgress, data.Match3Data.DefaultPassionLevelLimit,
                       data.UserSkills))
    return;
  Bump(*passionLevelTransform);
  // The levels count all hearts of the match, so the progress is never reset.
  if (++match.VisualPassionLevelProgress < level.ToNextLevel) return;

  // With thresholds of 10 and then 25, the tenth heart gets here and the counter goes on as
  // "10/25". If no record has the next number, the level stays while the progress keeps its extra
  // heart.
  if (const PassionLevel* next =
          FindBy(data.Match3Data.PassionLevels, &PassionLevel::Level, level.Level + 1)) {
    match.VisualPreviousPassionLevel = std::exchange(match.VisualPassionLevel, *next);
    // Switching it off first lets the burst start anew even if the previous level left it on.
    passionBurst->SetActive(false);
    passionBurst->SetActive(true);
  }
}

}  // namespace velmora
