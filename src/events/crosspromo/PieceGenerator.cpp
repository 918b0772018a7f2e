/*
 * Builds the jigsaw in one pass over the grid and then adds what needs all the pieces.
 * GeneratePuzzle makes each piece, gives it its part of the picture and collects the fly-ins of
 * the new ones. CutEdges then shapes the borders, and ProcessAnimations plays the fly-ins in
 * order.
 */
#include "events/crosspromo/PieceGenerator.h"

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

using Edge = JigsawShape::Edge;

/// From the grid's lower left corner to the centre of the first piece, both ways.
constexpr float FIRST_CENTER = 87;
constexpr Vec2 FLY_IN_START{0, 500};
constexpr float FLY_IN_SECONDS = 0.4f;

Edge RandomEdge() { return Random().Range(0, 2) == 0 ? Edge::Knob : Edge::Socket; }

Edge Counterpart(Edge edge) { return edge == Edge::Knob ? Edge::Socket : Edge::Knob; }

}  // namespace

void PieceGenerator::Describe(Fields& fields) {
  fields.Required("colorPiece", colorPiece);
  fields.Required("greyPiece", greyPiece);
  fields.Optional("widht", widht);
  fields.Optional("colCount", colCount);
  fields.Optional("rowCount", rowCount);
}

void PieceGenerator::GeneratePuzzle(const SpritePtr& picture, int openedCount, int newOpenedCount) {
  // Fly-ins of an earlier call would go on moving pieces that the next line destroys.
  StopAllRoutines();
  GetNode().DestroyChildren();

  ImageGrid images(colCount, std::vector<Ref<Image>>(rowCount));
  std::vector<Routine> flyIns;
  for (int level = 0; level < colCount; ++level) {
    // With the defaults the lowest row starts at 87 - 340 = -253 both ways, and the top one lies
    // at y = 257.
    Vec2 place{FIRST_CENTER - widht * colCount / 2, FIRST_CENTER - widht * rowCount / 2 + widht * level};
    for (int across = 0, newInRow = 0; across < rowCount; ++across) {
      // Levels count from the bottom but numbers from the top: in a 4 by 4 grid, level 3 starts
      // with 0 and level 0 ends with 15.
      const int number = (colCount - 1 - level) * rowCount + across;
      const bool isOpen = number < openedCount;
      const Ref<Node> piece = Instantiate(isOpen ? colorPiece : greyPiece, GetNode());
      piece->name = ToText(number - 1);
      if (isOpen && number >= openedCount - newOpenedCount) {
        // Set before AddElement, which takes the piece's position as the start of the flight.
        piece->SetLocalPosition(FLY_IN_START);
        piece->SetScale(0);
        // The higher rows are made later, but fly in first.
        flyIns.insert(flyIns.begin() + newInRow++, AddElement(piece, place));
      } else {
        piece->SetLocalPosition(place);
      }

      Image* image = piece->GetBelow<Image>();
      if (!image) {
        Console::Error("No image found");
        continue;
      }
      ShowPart(*image, picture, across, level);
      // Comes after ShowPart, which replaces the whole material.
      image->material->isGrey = !isOpen;
      images[level][across] = image;
      place.x += widht;
    }
  }
  CutEdges(images);
  StartRoutine(ProcessAnimations(std::move(flyIns)));
}

void PieceGenerator::ShowPart(Image& image, const SpritePtr& picture, int across, int level) const {
  // An image is larger than its cell, so that the knobs show the neighbours' parts of the picture.
  constexpr float SPAN = 1 / JigsawShape::BODY;
  constexpr float MARGIN = (SPAN - 1) / 2;
  image.SetSprite(picture);
  image.GetNode().SetSize({widht * SPAN, widht * SPAN});
  // If BODY were 0.5, an image would span 2 cells with a margin of 0.5. Column 1 of 4 would then
  // show the picture from 0.125 to 0.625, around its own cell from 0.25 to 0.5.
  image.material = Material{.textureOffset = {(across - MARGIN) / rowCount, (level - MARGIN) / colCount},
                            .textureScale = {SPAN / rowCount, SPAN / colCount}};
}

void PieceGenerator::CutEdges(const ImageGrid& images) const {
  std::vector shapes(colCount, std::vector<JigsawShape>(rowCount));
  for (int level = 0; level < colCount; ++level) {
    for (int across = 0; across < rowCount; ++across) {
      JigsawShape& shape = shapes[level][across];
      // The left and lower neighbours are already cut, so each inner border is drawn by lot once
      // and the other side takes the counterpart. Shapes are chosen even where an image is
      // missing.
      if (across > 0) shape.left = Counterpart(shapes[level][across - 1].right);
      if (across < rowCount - 1) shape.right = RandomEdge();
      if (level < colCount - 1) shape.top = RandomEdge();
      if (level > 0) shape.bottom = Counterpart(shapes[level - 1][across].top);
      if (const Ref<Image>& image = images[level][across]) image->material->jigsaw = shape;
    }
  }
}

Routine PieceGenerator::AddElement(Ref<Node> piece, Vec2 target) {
  const auto fly = [piece, start = piece->LocalPosition(), target](float share) {
    const Vec2 point = start + (target - start) * share;
    // Keeps the piece on whole units: halfway from (0, 500) to (-253, 257) it is put at (-127,
    // 379).
    piece->SetLocalPosition({std::round(point.x), std::round(point.y)});
  };
  co_await tween::Sequence(*piece)
      .Append(tween::Float(*piece, 0, 1, FLY_IN_SECONDS, fly))
      .Join(tween::Scale(*piece, 1, FLY_IN_SECONDS));
}

Routine PieceGenerator::ProcessAnimations(std::vector<Routine> flyIns) {
  for (Routine& flyIn : flyIns) co_await std::move(flyIn);
}

}  // namespace velmora
