/*
 * Plays the game with random input: taps, drags, typing, the back key and chains on the board. Act
 * gives one input and then lets a random time pass, so that inputs also land in the middle of
 * animations. Targets are drawn from what can be hit at that moment, with a preference for what
 * has been tapped less. Each input is noted before it is given, and Trail returns the latest notes
 * for tracing what led to a failure.
 */
#include "play/monkey/Monkey.h"

#include "core/data/Session.h"
#include "engine/Engine.h"
#include "engine/input/HitTest.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Screen.h"
#include "engine/ui/TextInput.h"
#include "match3/board/GemElement.h"
#include "match3/board/MainField.h"
#include "support/MatchBot.h"

namespace velmora {
namespace {

constexpr size_t TRAIL_LENGTH = 40;
constexpr float LONG_FRAME_SECONDS = 0.125f;
/// Many inputs fall into the animation that the one before has started.
constexpr float PAUSES[] = {0, 0, 0.1f, 0.1f, 0.25f, 0.25f, 0.5f, 0.5f, 1};
// Among these are a lone space, a format placeholder with a quote and a backslash, and letters
// outside ASCII.
constexpr const char* TYPED_TEXTS[] = {"Ada", " ", "{0} \"\\", "Привет, 世界", "a@example.org"};

void CollectListeners(Node& node, std::vector<Node*>& found) {
  if (!node.IsActive()) return;
  if (node.Get<PointerHandler>()) {
    // Gems are left to TryMove. On a full board they would outnumber everything else among the
    // targets.
    if (node.Get<GemElement>()) return;
    found.push_back(&node);
  }
  for (const auto& child : node.Children()) CollectListeners(*child, found);
}

}  // namespace

void Monkey::Act() {
  GiveInput();
  Pause(AnyOf(PAUSES));
  if (Chance(0.1f)) frames.Build(270, 480);
}

void Monkey::Pause(float seconds) {
  // Time passes in whole frames of 0.125 seconds: a pause of 0.1 takes one frame, 0.25 takes two,
  // and 0 none at all.
  for (; seconds > 0; seconds -= LONG_FRAME_SECONDS) {
    driver.SkipClock(LONG_FRAME_SECONDS);
    Engine::Current().Step(LONG_FRAME_SECONDS);
  }
}

void Monkey::GiveInput() {
  if (Chance(wantsOut ? 0.4f : 0.05f)) {
    Note("back");
    return driver.Back();
  }
  // TryMove gives no input when it returns false, so the choice then goes on to typing, tapping or
  // dragging.
  if (Chance(0.8f) && TryMove()) return;
  if (driver.Find<TextInput>() && Chance(0.2f)) {
    Note("type");
    return driver.Type(AnyOf(TYPED_TEXTS));
  }
  const std::optional<Target> chosen = Chance(0.9f) ? ChooseTarget() : std::nullopt;
  const Target target = chosen.value_or(Target{"anywhere", AnyPoint()});
  Chance(0.1f) ? Drag(target) : Tap(target);
}

std::optional<Monkey::Target> Monkey::ChooseTarget() {
  std::vector<Node*> listeners;
  CollectListeners(Scene::Current().Root(), listeners);
  const HitTargets hits;
  std::vector<Target> targets;
  std::vector<double> weights;
  for (const Node* node : listeners) {
    const Vec2 point = Driver::CenterOf(*node);
    // A listener counts only if its centre is on the screen and the topmost hit there is the
    // listener or something within it. Whatever is covered by a popup drops out.
    const Node* hit = Rect{{}, Screen::Size()}.Contains(point) ? hits.At(point) : nullptr;
    if (!hit || !hit->IsWithin(*node)) continue;
    targets.push_back({node->Path(), point});
    const auto tapped = taps.find(targets.back().path);
    // The weight falls with each tap: 1 for a target never tapped, 1/4 after three taps. It never
    // reaches 0, so everything stays possible.
    weights.push_back(tapped == taps.end() ? 1 : 1.0 / (1 + tapped->second));
  }
  if (targets.empty()) return std::nullopt;
  return targets[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random)];
}

Vec2 Monkey::AnyPoint() { return Screen::Size() * Vec2{Between(0, 1), Between(0, 1)}; }

void Monkey::Tap(const Target& target) {
  ++taps[target.path];
  const bool isDouble = Chance(0.15f);
  Note((isDouble ? "double tap " : "tap ") + target.path);
  driver.TapAt(target.point);
  if (isDouble) driver.TapAt(target.point);
}

/// Now and then the back key comes while the finger is still down.
void Monkey::Drag(const Target& from) {
  const bool pressesBack = Chance(0.1f);
  Note((pressesBack ? "drag with back from " : "drag from ") + from.path);
  // If there is no target to end on, the drag ends where it began.
  const Vec2 to = Chance(0.5f) ? AnyPoint() : ChooseTarget().value_or(from).point;
  driver.Press(from.point);
  driver.MoveTo(Lerp(from.point, to, 0.5f));
  if (pressesBack) driver.Back();
  driver.MoveTo(to);
  driver.Release();
}

/// Stray drags would hardly ever make a chain. Whether the board is ready for one is not asked.
bool Monkey::TryMove() {
  if (!CurrentMatch().IsMatch3Active()) return false;
  MatchBot bot(driver);
  const MatchBot::Chain chain = bot.AnyChainOnScreen();
  if (chain.empty()) return false;
  // The bot finds chains on the board even when something lies over it, so the first gem must
  // really be the one hit.
  const Node* hit = HitTest(Driver::CenterOf(chain.front()->GetNode()));
  if (!hit || !hit->GetAbove<GemElement>()) return false;

  Note("move");
  // A whole match would use up most of the inputs.
  if (Chance(0.1f)) Chance(0.5f) ? MatchBot::RaiseScoreToGoal() : MatchBot::CutMovesToOne();
  std::vector<Vec2> points;
  for (const Ref<GemElement>& gem : chain) points.push_back(Driver::CenterOf(gem->GetNode()));
  driver.Press(points.front());
  for (const Vec2 point : points | std::views::drop(1)) driver.MoveTo(point);
  if (Chance(0.03f)) driver.Back();
  driver.Release();
  if (Chance(0.6f)) Pause(1);
  return true;
}

void Monkey::Note(std::string line) {
  trail.push_back(Format("{0:F2} {1}", Time().realNow, line));
  // Printing at once keeps the notes even if the process dies before Trail is read.
  if (std::getenv("VELMORA_MONKEY_TRAIL")) std::fprintf(stderr, "%s\n", trail.back().c_str());
  if (trail.size() > TRAIL_LENGTH) trail.pop_front();
}

std::string Monkey::Trail() const {
  std::string text;
  for (const std::string& line : trail) text += "\n  " + line;
  return text;
}

}  // namespace velmora
