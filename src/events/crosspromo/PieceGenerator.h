#pragma once

#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/templates/Template.h"

namespace velmora {

class Image;

/// Cuts a picture into jigsaw pieces and lays them out as its children. The pieces are numbered like the
/// letters on a page. The open ones are in colour, and those opened just now fly in one after another.
class PieceGenerator : public Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Jigsaw/Puzzle";

  /// Replaces the pieces of an earlier call. `openedCount` includes the `newOpenedCount`.
  void GeneratePuzzle(const SpritePtr& picture, int openedCount, int newOpenedCount);

  void Describe(Fields& fields) override;

 private:
  /// By level from the bottom, and then from the left. A piece without an image leaves its place empty.
  using ImageGrid = std::vector<std::vector<Ref<Image>>>;

  void ShowPart(Image& image, const SpritePtr& picture, int across, int level) const;
  void CutEdges(const ImageGrid& images) const;
  Routine AddElement(Ref<Node> piece, Vec2 target);
  Routine ProcessAnimations(std::vector<Routine> flyIns);

  TemplatePtr colorPiece;
  TemplatePtr greyPiece;
  /// The side of a cell.
  float widht = 170;
  /// How many pieces a column holds, and how many a row.
  int colCount = 4;
  int rowCount = 4;
};

}  // namespace velmora
