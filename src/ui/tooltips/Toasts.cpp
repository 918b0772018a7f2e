#include "ui/tooltips/Toasts.h"

#include <limits>
#include <optional>
#include <span>

#include "core/Areas.h"
#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeptClear.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/widgets/UIAnimation.h"

namespace velmora {
namespace {

constexpr float DISTANCE = 250;
/// The share of a toast's life that each of its fades takes.
constexpr float FADE_SHARE = 0.2f;
constexpr float MAX_WIDTH = 0.8f * Screen::WIDTH;
/// The room round a toast's text when it is judged too wide; the bubble that is drawn has the template's
/// padding.
constexpr float BREAK_MARGIN = 20;

/// The steps, in canvas units, in which a toast looks for room round the place that its template gives it.
constexpr float SEARCH_STEP = 40;
/// The room that a toast leaves from the edges of the screen, so that it does not look cut off.
constexpr float EDGE_ROOM = 24;
/// Below this a text or a face is still fading in, or nearly gone.
constexpr float FAINT = 0.1f;
/// The room that a toast leaves round words and faces, which may move a little while it rises: a figure
/// breathes and turns her head.
constexpr float CLEARANCE = 12;
/// How far a toast rises, by what the screen has room for, the first that fits: an amount may end early,
/// after part of its rise; a message, which must be read, would rather stand still and live out its time.
constexpr float AMOUNT_RISES[] = {DISTANCE, 0.3f * DISTANCE};
constexpr float MESSAGE_RISES[] = {DISTANCE, 0};
/// How long an amount waits for room, when the screen has none, before it does without.
constexpr float ROOM_PATIENCE = 1.5f;

Rect OnScreen(const Transform& space, const Rect& local) {
  const Rect world = space.Bounds(local);
  return {Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
}

float OpacityOf(const Node& node) {
  float opacity = 1;
  for (const Node* above = &node; above; above = above->Parent()) opacity *= above->opacity;
  return opacity;
}

/// What is drawn of a node and below it, on the screen, without a shade that dims what lies behind it or a
/// catcher of taps as large as the screen. Empty when nothing is.
Rect PanelOf(const Node& root) {
  const Vec2 screen = Screen::Size();
  std::optional<Rect> panel;
  for (const Ref<Graphic>& graphic : root.GetAllBelow<Graphic>()) {
    const Node& node = graphic->GetNode();
    const Rect box = OnScreen(node.ToWorld(), node.LocalRect());
    const bool isShade = node.name == "ShadowButton" || (box.Width() >= screen.x && box.Height() >= screen.y);
    if (!graphic->IsLive() || graphic->color.a <= 0 || isShade || box.IsEmpty()) continue;
    // What is still fading in hides nothing yet.
    if (node.IsDoomed() || OpacityOf(node) < FAINT) continue;
    panel = panel ? panel->Union(box) : box;
  }
  return panel.value_or(Rect{});
}

/// The panel of the popup in front, and whatever else it draws. Empty when none is open.
Rect FrontPanel() {
  const Ref<UIBasePopup> popup = Popups().CurrentPopup();
  return popup ? PanelOf(popup->GetNode()) : Rect{};
}

/// Whether the node is one of the toasts, rather than an info bubble that shares their layer.
bool IsToast(const Node& node, const Node& layer) {
  const Node* top = &node;
  while (top->Parent() && top->Parent() != &layer) top = top->Parent();
  return top->Get<UIFloatingTooltip>() || top->Get<UICashIncomeTooltip>();
}

/// What a toast keeps clear of, on the screen: the letters of every text that is seen, other than those of
/// the toasts and what a list has scrolled out of its window, the faces of the girls, what pictures mark as
/// kept clear, and the info bubbles, which the player opened to read and which lie over the toasts in their
/// layer; not what the panel of the popup in front hides.
std::vector<Rect> Obstacles(const Node& layer) {
  const Ref<UIBasePopup> front = Popups().CurrentPopup();
  const Rect panel = FrontPanel();
  const auto isSeen = [&](const Node& node, const Rect& box) {
    if (OpacityOf(node) < FAINT) return false;
    const bool isBehind = front && !node.IsWithin(front->GetNode()) &&
                          node.EffectiveSortingOrder() < front->GetNode().EffectiveSortingOrder();
    return !isBehind || !panel.Contains(box.min) || !panel.Contains(box.max);
  };
  std::vector<Rect> obstacles;
  for (const auto& [node, part] : KeptClear::WordsAndParts()) {
    if (node->IsWithin(layer) && IsToast(*node, layer)) continue;
    const Rect box{Screen::WorldToScreen(part.min), Screen::WorldToScreen(part.max)};
    if (isSeen(*node, box)) obstacles.push_back(box);
  }
  for (const auto& [figure, face] : Areas().Girls.FaceBounds()) {
    const Rect box{Screen::WorldToScreen(face.min), Screen::WorldToScreen(face.max)};
    if (isSeen(*figure, box)) obstacles.push_back(box);
  }
  for (const auto& bubble : layer.Children()) {
    if (!bubble->IsActiveInScene() || bubble->IsDoomed() || IsToast(*bubble, layer)) continue;
    if (OpacityOf(*bubble) < FAINT) continue;
    if (const Rect panel = PanelOf(*bubble); !panel.IsEmpty()) obstacles.push_back(panel);
  }
  for (Rect& obstacle : obstacles)
    obstacle = {obstacle.min - Vec2{CLEARANCE, CLEARANCE}, obstacle.max + Vec2{CLEARANCE, CLEARANCE}};
  return obstacles;
}

/// Moves the riser, at rest, to the nearest place to its own from which its rise by `rise` stays on the
/// screen and crosses no words and no face. False, and no move, when there is none.
bool MoveClear(Node& riser, const Node& layer, float rise) {
  const Node& parent = *riser.Parent();
  const Vec2 from = riser.LocalPosition();
  // At the size that it comes to, whatever its scale now.
  const Rect own = riser.LocalRect();
  const Rect start{own.min + from, own.max + from};
  const Rect path =
      OnScreen(parent.ToWorld(), start.Union({start.min + Vec2{0, rise}, start.max + Vec2{0, rise}}));
  const Rect safe = Screen::SafeArea();
  // Less for one that is nearly as wide or as tall as the screen.
  const Vec2 edge{std::clamp((safe.Width() - path.Width()) / 2, 0.f, EDGE_ROOM),
                  std::clamp((safe.Height() - path.Height()) / 2, 0.f, EDGE_ROOM)};
  const Rect screen{safe.min + edge, safe.max - edge};
  std::vector<Rect> obstacles = Obstacles(layer);
  // One that stands still would otherwise come to lie on the one before it, which rose from the same place.
  if (rise == 0) {
    const Node* toast = &riser;
    while (toast->Parent() != &layer) toast = toast->Parent();
    // Not the catcher of taps round an info bubble, which covers the whole screen.
    for (const auto& other : layer.Children()) {
      if (&*other == toast || !other->IsActiveInScene() || other->IsDoomed()) continue;
      if (const Rect box = PanelOf(*other); !box.IsEmpty()) obstacles.push_back(box);
    }
  }

  std::vector<Vec2> shifts;
  for (float x = screen.min.x - path.min.x; x <= screen.max.x - path.max.x; x += SEARCH_STEP) {
    for (float y = screen.min.y - path.min.y; y <= screen.max.y - path.max.y; y += SEARCH_STEP) {
      // On the grid that runs through the template's place.
      shifts.push_back(
          {std::round(x / SEARCH_STEP) * SEARCH_STEP, std::round(y / SEARCH_STEP) * SEARCH_STEP});
    }
  }
  shifts.push_back({});
  std::ranges::stable_sort(shifts, {}, [](Vec2 shift) { return shift.x * shift.x + shift.y * shift.y; });
  for (const Vec2 shift : shifts) {
    const Rect moved{path.min + shift, path.max + shift};
    if (moved.min.x < screen.min.x || moved.min.y < screen.min.y || moved.max.x > screen.max.x ||
        moved.max.y > screen.max.y)
      continue;
    const auto crosses = [&](const Rect& obstacle) { return !moved.Intersect(obstacle).IsEmpty(); };
    if (std::ranges::any_of(obstacles, crosses)) continue;
    const Vec2 local = parent.FromWorld().Direction(Screen::CanvasToWorld(shift));
    riser.SetLocalPosition(from + local);
    return true;
  }
  return false;
}

bool IsAnythingSettling() {
  const auto popIns = Scene::Current().Root().GetAllBelow<UIPopIn>();
  return std::ranges::any_of(popIns, [](const Ref<UIPopIn>& popIn) { return popIn->IsSettling(); });
}

/// Waits until what has just opened is in place, and for a while until the toast has room, and moves it
/// there: the first of `rises` that the screen has room for, tried in turn, which is how far it then rises.
/// None when the screen kept no room for any of them.
Routine FindRoom(Ref<Node> toast, Ref<Node> riser, std::span<const float> rises, float patience,
                 std::optional<float>& rise) {
  while (IsAnythingSettling()) co_await NextFrame();
  const auto moveClear = [&] {
    for (const float tried : rises) {
      if (!MoveClear(*riser, *toast->Parent(), tried)) continue;
      rise = tried;
      return true;
    }
    return false;
  };
  for (float waited = 0; !moveClear() && waited < patience; waited += Time().delta) {
    co_await NextFrame();
  }
}

/// Whether words or a face have come to lie under the riser where it is now, as those of the guide or of a
/// screen that has opened since it rose.
bool IsCovering(const Node& riser, const Node& layer) {
  const Rect own = OnScreen(riser.ToWorld(), riser.LocalRect());
  const std::vector<Rect> obstacles = Obstacles(layer);
  return std::ranges::any_of(obstacles,
                             [&](const Rect& obstacle) { return !own.Intersect(obstacle).IsEmpty(); });
}

/// It ends at once when something comes to lie under it. An amount that has found no room is not shown; a
/// message tells the player why something did not happen, so it waits for as long as it takes until the
/// screen has room for it, standing still if need be, or until a popup comes to the front and ends it. A
/// message that something comes to lie under, such as an info bubble that the player opened over it, hides
/// at once and shows again in full where there is room, even while it fades out: half read is not read.
Routine RiseAndFade(Ref<Node> toast, Ref<Node> riser, float lifeTime, std::span<const float> rises,
                    bool isMessage) {
  const Vec2 place = riser->LocalPosition();
  for (;;) {
    std::optional<float> rise;
    const float patience = isMessage ? std::numeric_limits<float>::infinity() : ROOM_PATIENCE;
    for (;;) {
      co_await FindRoom(toast, riser, rises, patience, rise);
      if (rise && !IsCovering(*riser, *toast->Parent())) break;
      rise.reset();
      if (!isMessage) {
        toast->Destroy();
        co_return;
      }
      co_await NextFrame();
    }
    tween::Fade(*toast, 1, FADE_SHARE * lifeTime);
    if (*rise > 0) {
      // The whole rise, at its pace, which ends where the room for it does.
      tween::MoveAnchoredY(*riser, riser->AnchoredPosition().y + DISTANCE, lifeTime).SetEase(Ease::Linear);
    }
    const double start = Time().now;
    bool isFading = false;
    bool isCovered = false;
    for (double age = 0; age < lifeTime; age = Time().now - start) {
      if (!isFading && age >= (1 - FADE_SHARE) * lifeTime) {
        tween::Fade(*toast, 0, FADE_SHARE * lifeTime);
        isFading = true;
      }
      // Once the frame has done its moving and its changes, so that it is gone before that frame is seen.
      co_await NextFrame();
      co_await EndOfFrame();
      if ((isCovered = IsCovering(*riser, *toast->Parent()))) break;
    }
    if (!isCovered || !isMessage) break;
    tween::KillAll(*toast);
    tween::KillAll(*riser);
    toast->opacity = 0;
    riser->SetLocalPosition(place);
  }
  toast->Destroy();
}

}  // namespace

std::string BreakIntoLines(const std::string& text, int lineCount) {
  std::vector<std::string> words;
  for (size_t start = 0;;) {
    const size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
    if (end == text.npos) break;
    start = end + 1;
  }
  // With fewer words than lines every break would fall before the first word.
  const int wordsPerLine = static_cast<int>(words.size()) / lineCount;
  if (wordsPerLine == 0) return text;
  for (int line = 1; line < lineCount; ++line) words.insert(words.begin() + line * wordsPerLine, "\n");

  std::string broken = words[0];
  for (size_t index = 1; index < words.size(); ++index) broken += " " + words[index];
  return broken;
}

void UIFloatingTooltip::Describe(Fields& fields) {
  fields.Required("backgroundImage", backgroundImage);
  fields.Required("mainText", mainText);
  fields.Required("padding", padding);
}

void UIFloatingTooltip::Init(std::string text, float duration) {
  lifeTime = duration;
  mainText->SetText(std::move(text));
  GetNode().opacity = 0;
}

void UIFloatingTooltip::Show() { StartRoutine(Appear()); }

Routine UIFloatingTooltip::Appear() {
  co_await EndOfFrame();
  const float fullWidth = mainText->PreferredSize().x + BREAK_MARGIN;
  if (fullWidth > MAX_WIDTH) {
    mainText->SetText(
        BreakIntoLines(mainText->GetText(), static_cast<int>(std::ceil(fullWidth / MAX_WIDTH))));
  }
  // A line may stay wider than the limit for breaking; only one that would leave the screen, such as a long
  // text without blanks, wraps.
  const float width = std::min(std::ceil(mainText->PreferredSize().x), Screen::WIDTH - padding.x);
  const Vec2 size{width, mainText->PreferredHeight(width)};
  mainText->GetNode().SetSize(size);
  backgroundImage->SetSize(size + padding);
  co_await RiseAndFade(GetNode(), backgroundImage, lifeTime, MESSAGE_RISES, true);
}

void UICashIncomeTooltip::Describe(Fields& fields) {
  fields.Required("mainObject", mainObject);
  fields.Required("incomeValue", incomeValue);
  fields.Required("incomeIcon", incomeIcon);
}

void UICashIncomeTooltip::Init(std::string text, SpritePtr sprite, float duration) {
  lifeTime = duration;
  incomeValue->SetText(std::move(text));
  incomeIcon->SetSprite(std::move(sprite));
  mainObject->SetScale(0);
  GetNode().opacity = 0;
}

void UICashIncomeTooltip::Show() { StartRoutine(Appear()); }

Routine UICashIncomeTooltip::Appear() {
  co_await EndOfFrame();
  tween::Scale(*mainObject, 1, FADE_SHARE * lifeTime);
  co_await RiseAndFade(GetNode(), mainObject, lifeTime, AMOUNT_RISES, false);
}

}  // namespace velmora
