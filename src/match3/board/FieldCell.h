#pragma once

#include "engine/scene/Component.h"
#include "match3/board/GemKinds.h"
#include "match3/board/HexGrid.h"

namespace velmora {

class GemElement;
class Image;

/// One hexagon of the board. The gem that it holds lies below its node.
class FieldCell : public Component {
 public:
  void Init(CellKey key);

  const Ref<GemElement>& CurrentGem() const { return currentGem; }
  void SetCurrentGem(Ref<GemElement> gem);
  /// Empty at the edge of the board.
  const Ref<FieldCell>& Neighbour(GemLocation direction) const {
    return SubCells.at(static_cast<int>(direction));
  }

  void SetState(GemState state);
  void SetComplimentState(bool active);

  void Describe(Fields& fields) override;

  /// The distance between two columns, and between two rows.
  Vec2 Size;
  CellKey Key;
  CubePosition Position;
  /// The neighbours, in the order of `GemLocation`.
  std::array<Ref<FieldCell>, GEM_LOCATIONS.size()> SubCells;
  GemState CurrentState = GemState::None;
  bool IsComplimentActive = false;
  /// The next gem that is made here is the rainbow gem.
  bool IsRanbowGemCanSpawn = false;
  bool CanSpawnPowerUps = false;

 private:
  /// A pick-up floats over a gap in the board.
  void UpdateCellBackground();

  Ref<GemElement> currentGem;
  Ref<Image> sprite;
  Ref<Node> complimentSprite;
};

}  // namespace velmora
