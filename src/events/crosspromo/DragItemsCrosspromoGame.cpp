/*
 * Turns drops into feedback and, in the end, into the win. Run hands the targets their callbacks
 * and makes them observers of the items, so a drop goes from the item to a target and comes back
 * here as right or wrong. Both outcomes take the item out of play and ask for the next box, but
 * only a right one lowers the count that leads to Win.
 */
#include "events/crosspromo/DragItemsCrosspromoGame.h"

#include "core/sound/SoundManager.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"
#include "events/crosspromo/DragableItem.h"

namespace velmora {
namespace {

// Outlasts the last item's flight and the marking of its box, which take 0.5 seconds each, so both
// are seen to end before the win is reported.
constexpr float WIN_PAUSE_SECONDS = 1;
constexpr float ITEM_FLIGHT_SECONDS = 0.5f;
constexpr float REJECTED_ITEM_TURN = 720;

constexpr float MARK_FADE_SECONDS = 0.3f;
constexpr float MARK_SCALE = 1.1f;
constexpr float MARK_GROW_SECONDS = 0.4f;
constexpr float MARK_SETTLE_SECONDS = 0.1f;

// Each of these goes there and back, and takes its seconds both ways.
constexpr float BOUNCE_SCALE = 1.05f;
constexpr float BOUNCE_SECONDS = 0.1f;
constexpr float FLASH_SECONDS = 0.15f;
/// As a share of the character's height.
constexpr float OUTLINE_SPREAD = 0.01f;
constexpr float OUTLINE_SECONDS = 0.2f;

}  // namespace

void DragItemsCrosspromoGame::Describe(Fields& fields) {
  fields.Required("characterGraphics", characterGraphics);
  fields.Required("outlineColor", outlineColor);
  fields.Required("checkboxCorrect", checkboxCorrect);
  fields.Required("checkboxIncorrect", checkboxIncorrect);
  fields.Required("checkboxes", checkboxes);
  fields.Required("whiteBG", whiteBG);
}

void DragItemsCrosspromoGame::OnCreate() {
  resolutionScale = Screen::Size().y / Screen::MIN_HEIGHT;
  Node& character = characterGraphics->GetNode();
  character.SetScale(character.Scale() * resolutionScale);
  // Must be kept before the first pulse, because PulseOutline overwrites the material and puts
  // this one back.
  characterMaterial = characterGraphics->material;
}

// The game may go away during the pause in Win, while the lock is still held.
void DragItemsCrosspromoGame::OnDestroy() { lock.Release(); }

void DragItemsCrosspromoGame::Run(Callback<> onComplete) {
  // A right target may be hidden until its item arrives. Left out, it would get no callbacks and
  // be missing from itemsToWin.
  const auto magnets = GetNode().GetAllBelow<MagnetPoint>(Hidden::Include);
  const auto items = GetNode().GetAllBelow<DragableItem>();
  itemsToWin =
      static_cast<int>(std::ranges::count_if(magnets, [](auto& magnet) { return magnet->IsCorrect(); }));

  const auto countCorrect = [this, onComplete](const MagnetPoint::CallbackData& drop) {
    OnCorrectItem(drop);
    if (--itemsToWin == 0) Win(onComplete);
  };
  for (const Ref<MagnetPoint>& magnet : magnets) {
    magnet->Initialize({this, countCorrect}, {this, &DragItemsCrosspromoGame::OnIncorrectItem});
    for (const Ref<DragableItem>& item : items) item->AddObserver(*magnet);
  }
}

void DragItemsCrosspromoGame::Win(Callback<> onComplete) {
  lock.Engage();
  tween::After(WIN_PAUSE_SECONDS, this, [this, onComplete] {
    // Input stays locked until the callback has returned.
    onComplete();
    lock.Release();
  }).InRealTime();
}

void DragItemsCrosspromoGame::OnCorrectItem(const MagnetPoint::CallbackData& drop) {
  PlaySound("crosspromo_correct");
  Node& item = drop.Item->GetNode();
  // The node shrinks on without its DragableItem, so the same item can't be dropped a second time.
  drop.Item->RemoveFromNode();
  tween::MoveWorld(item, drop.Point->GetNode().WorldPosition(), ITEM_FLIGHT_SECONDS);
  tween::Scale(item, 0, ITEM_FLIGHT_SECONDS);
  MarkNextBox(checkboxCorrect);

  Node& character = characterGraphics->GetNode();
  // A bounce cut short leaves the character enlarged. Starting again from resolutionScale keeps
  // quick drops from adding up: at 1.2 it peaks at 1.26 and returns to 1.2.
  bounce.Kill();
  character.SetScale(resolutionScale);
  bounce = tween::Sequence(character)
               .Append(tween::Scale(character, resolutionScale * BOUNCE_SCALE, BOUNCE_SECONDS))
               .Append(tween::Scale(character, resolutionScale, BOUNCE_SECONDS));
}

void DragItemsCrosspromoGame::OnIncorrectItem(const MagnetPoint::CallbackData& drop) {
  PlaySound("crosspromo_incorrect");
  Node& item = drop.Item->GetNode();
  drop.Item->HandleInput = false;
  item.ignoresPointer = true;
  tween::Scale(item, 0, ITEM_FLIGHT_SECONDS);
  // Turn, shrinking and flight all take 0.5 seconds, so the node is destroyed when it has no size
  // left.
  tween::Rotate(item, REJECTED_ITEM_TURN, ITEM_FLIGHT_SECONDS).OnComplete(&item, &Node::Destroy);
  Flash();
  // Without a free box the item spins and shrinks where it was dropped.
  if (const Ref<Image> box = MarkNextBox(checkboxIncorrect))
    tween::MoveWorld(item, box->GetNode().WorldPosition(), ITEM_FLIGHT_SECONDS);
  PulseOutline();
}

Ref<Image> DragItemsCrosspromoGame::MarkNextBox(const SpritePtr& mark) {
  // A drop near two targets takes two boxes, so they can run out.
  if (currentCheckboxIndex >= checkboxes.size()) return {};
  const Ref<Image> box = checkboxes[currentCheckboxIndex++];
  box->color.a = 0;
  box->SetSprite(mark);
  tween::Fade(*box, 1, MARK_FADE_SECONDS);
  tween::Sequence(*box)
      .Append(tween::Scale(box->GetNode(), MARK_SCALE, MARK_GROW_SECONDS))
      .Append(tween::Scale(box->GetNode(), 1, MARK_SETTLE_SECONDS));
  return box;
}

void DragItemsCrosspromoGame::Flash() {
  // Two flashes at once would fight over the alpha, and the first to end would hide the image
  // under the second.
  flash.Kill();
  whiteBG->SetActive(true);
  flash = tween::Sequence(*whiteBG)
              .Append(tween::Fade(*whiteBG, 1, FLASH_SECONDS))
              .Append(tween::Fade(*whiteBG, 0, FLASH_SECONDS))
              .OnComplete(this, [this] { whiteBG->SetActive(false); });
}

void DragItemsCrosspromoGame::PulseOutline() {
  const auto setSpread = [this](float spread) {
    // The spread is relative, so a character 800 high gets an outline of 8 at the peak.
    const float width = spread * characterGraphics->GetNode().Size().y;
    characterGraphics->material = Material{.outlineWidth = width, .outlineColor = outlineColor};
  };
  outline.Kill();
  outline = tween::Sequence(*this)
                .Append(tween::Float(*this, 0, OUTLINE_SPREAD, OUTLINE_SECONDS, setSpread))
                .Append(tween::Float(*this, OUTLINE_SPREAD, 0, OUTLINE_SECONDS, setSpread))
                .OnComplete(this, [this] { characterGraphics->material = characterMaterial; });
}

}  // namespace velmora
