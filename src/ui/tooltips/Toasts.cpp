#include "ui/tooltips/Toasts.h"

#include <functional>
#include <iterator>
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
/// The narrower widths, as shares of the screen's, at which a message that finds no clear spot on one line
/// tries again, wrapped into a block that fits between the rows of a list.
constexpr float NARROWER_SHARES[] = {0.5f, 0.36f};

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
/// catcher of taps as large as the screen. Empty when nothing is. What is still fading in counts only when
/// `evenFaint` says so.
Rect PanelOf(const Node& root, bool evenFaint = false) {
  const Vec2 screen = Screen::Size();
  std::optional<Rect> panel;
  for (const Ref<Graphic>& graphic : root.GetAllBelow<Graphic>()) {
    const Node& node = graphic->GetNode();
    const Rect box = OnScreen(node.ToWorld(), node.LocalRect());
    const bool isShade = node.name == "ShadowButton" || (box.Width() >= screen.x && box.Height() >= screen.y);
    if (!graphic->IsLive() || graphic->color.a <= 0 || isShade || box.IsEmpty()) continue;
    // What is still fading in hides nothing yet.
    if (node.IsDoomed() || (!evenFaint && OpacityOf(node) < FAINT)) continue;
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
struct Obstacles {
  /// The letters of texts other than titles.
  std::vector<Rect> words;
  /// Faces, marked parts of pictures, titles and info bubbles.
  std::vector<Rect> kept;
  /// The controls, which a message keeps clear of wherever it stands, and an amount where it has room: the
  /// player may be about to tap them.
  std::vector<Rect> controls;
  /// The cards, panels and buttons that are seen, which a message in a clear spot lies wholly on or wholly
  /// off where it can, rather than half on the edge of one and half on the next.
  std::vector<Rect> plates;

  /// What a toast keeps clear of where it finds a clear spot, with the controls or without.
  std::vector<Rect> All(bool withControls) const {
    std::vector<Rect> all = words;
    all.insert(all.end(), kept.begin(), kept.end());
    if (withControls) all.insert(all.end(), controls.begin(), controls.end());
    return all;
  }
};

/// Whether a picture is a plate that words stand on: sliced, as a card, a panel or a button is, or a plain
/// rectangle, rather than an icon or a piece of art.
bool IsPlate(const Image& image) {
  const SpritePtr& sprite = image.GetSprite();
  return !sprite || sprite->border != Edges{};
}

Obstacles ObstaclesOf(const Node& layer) {
  const Ref<UIBasePopup> front = Popups().CurrentPopup();
  const Rect panel = FrontPanel();
  const auto isSeen = [&](const Node& node, const Rect& box) {
    if (OpacityOf(node) < FAINT) return false;
    const bool isBehind = front && !node.IsWithin(front->GetNode()) &&
                          node.EffectiveSortingOrder() < front->GetNode().EffectiveSortingOrder();
    return !isBehind || !panel.Contains(box.min) || !panel.Contains(box.max);
  };
  Obstacles obstacles;
  for (const auto& [node, part] : KeptClear::WordsAndParts()) {
    if (node->IsWithin(layer) && IsToast(*node, layer)) continue;
    const Rect box{Screen::WorldToScreen(part.min), Screen::WorldToScreen(part.max)};
    if (!isSeen(*node, box)) continue;
    const Text* text = node->Get<Text>();
    (text && !KeptClear::IsTitle(*text) ? obstacles.words : obstacles.kept).push_back(box);
  }
  const Covers covers;
  for (const auto& [figure, face] : Areas().Girls.FaceBounds()) {
    const Rect box{Screen::WorldToScreen(face.min), Screen::WorldToScreen(face.max)};
    if (isSeen(*figure, box) && !covers.Hide(*figure, face)) obstacles.kept.push_back(box);
  }
  for (const auto& [node, part] : KeptClear::Controls()) {
    const Rect box{Screen::WorldToScreen(part.min), Screen::WorldToScreen(part.max)};
    if (isSeen(*node, box)) obstacles.controls.push_back(box);
  }
  const Vec2 screen = Screen::Size();
  for (const Ref<Image>& image : Scene::Current().Root().GetAllBelow<Image>()) {
    const Node& node = image->GetNode();
    if (!image->IsLive() || node.IsDoomed() || image->color.a < FAINT || !IsPlate(*image)) continue;
    if ((!image->GetSprite() && !image->isPlain) || node.IsWithin(layer)) continue;
    const Rect world = KeptClear::SeenPart(node, node.ToWorld().Bounds(node.LocalRect()));
    if (world.IsEmpty()) continue;
    const Rect box{Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
    // A shade or a backdrop has no edge to straddle.
    if (box.Width() >= screen.x && box.Height() >= screen.y) continue;
    if (isSeen(node, box) && !covers.Hide(node, world)) obstacles.plates.push_back(box);
  }
  for (const auto& bubble : layer.Children()) {
    if (!bubble->IsActiveInScene() || bubble->IsDoomed() || IsToast(*bubble, layer)) continue;
    if (OpacityOf(*bubble) < FAINT) continue;
    if (const Rect panel = PanelOf(*bubble); !panel.IsEmpty()) obstacles.kept.push_back(panel);
  }
  for (std::vector<Rect>* list : {&obstacles.words, &obstacles.kept, &obstacles.controls}) {
    for (Rect& obstacle : *list)
      obstacle = {obstacle.min - Vec2{CLEARANCE, CLEARANCE}, obstacle.max + Vec2{CLEARANCE, CLEARANCE}};
  }
  return obstacles;
}

/// The toasts other than the one that holds the riser, which one that stands still would come to lie on.
std::vector<Rect> OtherToasts(const Node& riser, const Node& layer) {
  const Node* toast = &riser;
  while (toast->Parent() != &layer) toast = toast->Parent();
  std::vector<Rect> others;
  // Not the catcher of taps round an info bubble, which covers the whole screen.
  for (const auto& other : layer.Children()) {
    if (&*other == toast || !other->IsActiveInScene() || other->IsDoomed()) continue;
    // One that found its spot in this frame has yet to fade in, and holds it all the same.
    const IToolTip* holder = other->Get<IToolTip>();
    if (const Rect box = PanelOf(*other, holder && holder->hasRoom); !box.IsEmpty()) others.push_back(box);
  }
  return others;
}

float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); }

/// The riser's path on the screen, for a rise, from where it stands; and the screen that it has to stay on.
struct Path {
  Rect path;
  Rect screen;
};

Path PathOf(const Node& riser, float rise) {
  const Vec2 from = riser.LocalPosition();
  // At the size that it comes to, whatever its scale now.
  const Rect own = riser.LocalRect();
  const Rect start{own.min + from, own.max + from};
  const Rect path = OnScreen(riser.Parent()->ToWorld(),
                             start.Union({start.min + Vec2{0, rise}, start.max + Vec2{0, rise}}));
  const Rect safe = Screen::SafeArea();
  // Less for one that is nearly as wide or as tall as the screen.
  const Vec2 edge{std::clamp((safe.Width() - path.Width()) / 2, 0.f, EDGE_ROOM),
                  std::clamp((safe.Height() - path.Height()) / 2, 0.f, EDGE_ROOM)};
  return {path, {safe.min + edge, safe.max - edge}};
}

/// The shifts that keep the path on the screen, on the grid that runs through the template's place, the
/// nearest first.
std::vector<Vec2> ShiftsOnScreen(const Path& at) {
  const auto& [path, screen] = at;
  std::vector<Vec2> shifts;
  for (float x = screen.min.x - path.min.x; x <= screen.max.x - path.max.x; x += SEARCH_STEP) {
    for (float y = screen.min.y - path.min.y; y <= screen.max.y - path.max.y; y += SEARCH_STEP) {
      shifts.push_back(
          {std::round(x / SEARCH_STEP) * SEARCH_STEP, std::round(y / SEARCH_STEP) * SEARCH_STEP});
    }
  }
  shifts.push_back({});
  std::ranges::stable_sort(shifts, {}, [](Vec2 shift) { return shift.x * shift.x + shift.y * shift.y; });
  std::erase_if(shifts, [&](Vec2 shift) {
    const Rect moved{path.min + shift, path.max + shift};
    return moved.min.x < screen.min.x || moved.min.y < screen.min.y || moved.max.x > screen.max.x ||
           moved.max.y > screen.max.y;
  });
  return shifts;
}

void MoveBy(Node& riser, Vec2 shift) {
  const Vec2 local = riser.Parent()->FromWorld().Direction(Screen::CanvasToWorld(shift));
  riser.SetLocalPosition(riser.LocalPosition() + local);
}

float AreaUnder(const Rect& box, const std::vector<Rect>& under) {
  float area = 0;
  for (const Rect& each : under) area += Area(box.Intersect(each));
  return area;
}

/// Whether a box lies across the edge of a plate, partly on it and partly off.
bool Straddles(const Rect& box, const std::vector<Rect>& plates) {
  constexpr float TOUCH = 2;
  return std::ranges::any_of(plates, [&](const Rect& plate) {
    const Rect common = box.Intersect(plate);
    const bool isOn = common.Width() > TOUCH && common.Height() > TOUCH;
    const bool isWithin = box.min.x >= plate.min.x - TOUCH && box.min.y >= plate.min.y - TOUCH &&
                          box.max.x <= plate.max.x + TOUCH && box.max.y <= plate.max.y + TOUCH;
    return isOn && !isWithin;
  });
}

/// Moves the riser, at rest, to the nearest place to its own from which its rise by `rise` stays on the
/// screen and crosses no words and no face, and with `offControls` no control; without, to the one of those
/// that crosses the least of the controls. A message takes the nearest such place that lies on one plate,
/// or off them all, when there is one. False, and no move, when there is none.
bool MoveClear(Node& riser, const Node& layer, float rise, const Obstacles& around, bool isMessage,
               bool offControls) {
  const Path at = PathOf(riser, rise);
  std::vector<Rect> obstacles = around.All(offControls);
  // One that stands still would otherwise come to lie on the one before it, which rose from the same place;
  // and a message shows at once, over whatever is on the screen already. Toasts rise at one pace, so one
  // clear of the others where it starts stays clear of them.
  if (rise == 0 || isMessage) std::ranges::move(OtherToasts(riser, layer), std::back_inserter(obstacles));
  // By the controls that it covers, then by whether it straddles a plate's edge.
  std::optional<std::pair<std::pair<float, bool>, Vec2>> best;
  for (const Vec2 shift : ShiftsOnScreen(at)) {
    const Rect moved{at.path.min + shift, at.path.max + shift};
    const auto crosses = [&](const Rect& obstacle) { return !moved.Intersect(obstacle).IsEmpty(); };
    if (std::ranges::any_of(obstacles, crosses)) continue;
    const float controls = offControls ? 0 : AreaUnder(moved, around.controls);
    if (best && controls > best->first.first) continue;
    const std::pair cost{controls, isMessage && Straddles(moved, around.plates)};
    if (!best || cost < best->first) best = {cost, shift};
    if (cost == std::pair{0.f, false}) break;
  }
  if (best) MoveBy(riser, best->second);
  return best.has_value();
}

/// What a message that has no clear spot covers there, by area, the worst first: faces, titles, info bubbles
/// and other toasts; then controls, which on a grid of photos or a list of cards lie in every spot; then
/// words.
using Covering = std::tuple<float, float, float>;

/// The spot at which a still riser covers the least, when no spot is clear, with what it covers there.
std::pair<Covering, Vec2> LeastCovering(const Node& riser, const Node& layer, const Obstacles& around) {
  const Path at = PathOf(riser, 0);
  std::vector<Rect> kept = around.kept;
  std::ranges::move(OtherToasts(riser, layer), std::back_inserter(kept));
  constexpr float NONE = std::numeric_limits<float>::infinity();
  std::pair<Covering, Vec2> best{{NONE, NONE, NONE}, {}};
  for (const Vec2 shift : ShiftsOnScreen(at)) {
    const Rect moved{at.path.min + shift, at.path.max + shift};
    const float face = AreaUnder(moved, kept);
    if (face > std::get<0>(best.first)) continue;
    const Covering covering{face, AreaUnder(moved, around.controls), AreaUnder(moved, around.words)};
    if (covering < best.first) best = {covering, shift};
  }
  return best;
}

bool IsAnythingSettling() {
  const auto popIns = Scene::Current().Root().GetAllBelow<UIPopIn>();
  return std::ranges::any_of(popIns, [](const Ref<UIPopIn>& popIn) { return popIn->IsSettling(); });
}

/// Where a toast has found room: how far it rises there, and whether it keeps off the controls, so that one
/// that comes under it ends it as words do.
struct Room {
  float rise;
  bool offControls;
};

/// How a toast looks for room and how it shows there: an amount waits a while for a clear spot, or is not
/// shown; a message, which tells the player why something did not happen, takes a clear spot when the screen
/// has one, wrapped narrower if need be, and otherwise at once the one that covers the least.
struct Placing {
  std::span<const float> rises;
  /// Lays a message out no wider than a width on the screen; none for an amount, which keeps its size.
  std::function<void(float)> layOut;
  /// Set while a message that found no clear spot stands over words.
  bool* isOverWords = nullptr;
};

/// Moves the riser to the first clear spot for the first of `rises` that the screen has room for, which is
/// how far it then rises. None, and no move, when there is none. A message never lies over a control; an
/// amount, which is gone in a moment, keeps off them where the screen has room, however short its rise there,
/// and otherwise passes over them rather than wait.
std::optional<Room> MoveClearFor(Node& riser, const Node& layer, std::span<const float> rises,
                                 const Obstacles& obstacles, bool isMessage) {
  for (const bool offControls : {true, false}) {
    if (!offControls && isMessage) break;
    for (const float rise : rises) {
      if (MoveClear(riser, layer, rise, obstacles, isMessage, offControls)) return Room{rise, offControls};
    }
  }
  return std::nullopt;
}

/// What the riser covers where it stands of what it must never lie over, by area.
float NeverCoveredUnder(const Node& riser, const Node& layer) {
  const Rect own = OnScreen(riser.ToWorld(), riser.LocalRect());
  float covered = 0;
  const Obstacles obstacles = ObstaclesOf(layer);
  for (const std::vector<Rect>* list : {&obstacles.kept, &obstacles.controls}) {
    for (const Rect& kept : *list) covered += Area(own.Intersect(kept));
  }
  return covered;
}

/// Lays the message out at each width in turn and moves it to the first clear spot that one of them has,
/// or else, at the width and the spot that cover the least, lets it stand over words.
std::optional<Room> PlaceMessage(Node& riser, const Node& layer, const Placing& placing) {
  const Obstacles obstacles = ObstaclesOf(layer);
  std::vector<float> widths{Screen::WIDTH};
  for (const float share : NARROWER_SHARES) widths.push_back(share * Screen::WIDTH);
  for (const float width : widths) {
    placing.layOut(width);
    if (const auto room = MoveClearFor(riser, layer, placing.rises, obstacles, true)) return room;
  }
  constexpr float NONE = std::numeric_limits<float>::infinity();
  std::tuple<Covering, float, Vec2> best{{NONE, NONE, NONE}, Screen::WIDTH, {}};
  for (const float width : widths) {
    placing.layOut(width);
    const auto [covering, shift] = LeastCovering(riser, layer, obstacles);
    if (covering < std::get<0>(best)) best = {covering, width, shift};
  }
  placing.layOut(std::get<1>(best));
  MoveBy(riser, std::get<2>(best));
  *placing.isOverWords = true;
  return Room{0, false};
}

/// Waits until what has just opened is in place, then finds the toast its room. None when an amount found
/// none in `ROOM_PATIENCE`.
Routine FindRoom(Ref<Node> toast, Ref<Node> riser, const Placing& placing, std::optional<Room>& room) {
  while (IsAnythingSettling()) co_await NextFrame();
  if (placing.layOut) {
    *placing.isOverWords = false;
    room = PlaceMessage(*riser, *toast->Parent(), placing);
    co_return;
  }
  for (float waited = 0; !(room = MoveClearFor(*riser, *toast->Parent(), placing.rises,
                                               ObstaclesOf(*toast->Parent()), false)) &&
                         waited < ROOM_PATIENCE;
       waited += Time().delta) {
    co_await NextFrame();
  }
}

/// Whether words or a face, or a control for one that keeps off them, have come to lie under the riser where
/// it is now, as those of the guide or of a screen that has opened since it rose, or as those that an amount
/// rises into past the end of its room. For a message that stands over words, whether more of what it must
/// never lie over has come under it than it took when it found its spot.
bool IsCovering(const Node& riser, const Node& layer, std::optional<float> neverCoveredAtStart,
                bool offControls) {
  if (neverCoveredAtStart) return NeverCoveredUnder(riser, layer) > *neverCoveredAtStart + 1;
  const Rect own = OnScreen(riser.ToWorld(), riser.LocalRect());
  const std::vector<Rect> obstacles = ObstaclesOf(layer).All(offControls);
  return std::ranges::any_of(obstacles,
                             [&](const Rect& obstacle) { return !own.Intersect(obstacle).IsEmpty(); });
}

/// It ends at once when something comes to lie under it. An amount that has found no room is not shown. A
/// message that something comes to lie under, such as an info bubble that the player opened over it, hides
/// at once and shows again in full where there is room, even while it fades out: half read is not read.
Routine RiseAndFade(Ref<Node> toast, Ref<Node> riser, float lifeTime, Placing placing) {
  const Vec2 place = riser->LocalPosition();
  const bool isMessage = static_cast<bool>(placing.layOut);
  for (;;) {
    std::optional<Room> room;
    std::optional<float> neverCovered;
    for (;;) {
      co_await FindRoom(toast, riser, placing, room);
      if (isMessage && *placing.isOverWords) neverCovered = NeverCoveredUnder(*riser, *toast->Parent());
      if (room && !IsCovering(*riser, *toast->Parent(), neverCovered, room->offControls)) {
        toast->Get<IToolTip>()->hasRoom = true;
        break;
      }
      room.reset();
      if (!isMessage) {
        toast->Destroy();
        co_return;
      }
      co_await NextFrame();
    }
    tween::Fade(*toast, 1, FADE_SHARE * lifeTime);
    if (room->rise > 0) {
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
      if ((isCovered = IsCovering(*riser, *toast->Parent(), neverCovered, room->offControls))) break;
    }
    if (!isCovered || !isMessage) break;
    tween::KillAll(*toast);
    tween::KillAll(*riser);
    toast->Get<IToolTip>()->hasRoom = false;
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
  co_await RiseAndFade(GetNode(), backgroundImage, lifeTime,
                       {MESSAGE_RISES, [this](float width) { LayOut(width); }, &isOverWords});
}

void UIFloatingTooltip::LayOut(float maxWidth) {
  // A line may stay wider than the limit for breaking; only one that would not fit, such as a long text
  // without blanks or one in a narrower block, wraps.
  float width = std::min(std::ceil(mainText->PreferredSize().x), maxWidth - padding.x);
  const float height = mainText->PreferredHeight(width);
  // Wrapped, its lines as even as they come at as many lines, rather than one word left alone on the last.
  if (width < std::ceil(mainText->PreferredSize().x)) {
    for (float narrower = width / 2; width - narrower > 1;) {
      const float tried = (width + narrower) / 2;
      (mainText->PreferredHeight(tried) > height ? narrower : width) = tried;
    }
    width = std::ceil(width);
  }
  const Vec2 size{width, mainText->PreferredHeight(width)};
  mainText->GetNode().SetSize(size);
  backgroundImage->SetSize(size + padding);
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
  co_await RiseAndFade(GetNode(), mainObject, lifeTime, {AMOUNT_RISES});
}

}  // namespace velmora
