#pragma once

#include <optional>
#include <vector>

#include "engine/draw/Material.h"
#include "engine/draw/Sprite.h"
#include "engine/tween/Tween.h"
#include "events/crosspromo/ICrosspromoGame.h"
#include "events/crosspromo/MagnetPoint.h"
#include "ui/screens/InputLock.h"

namespace velmora {

class Image;

/// The player drags items onto targets while a character looks on. Each drop ticks or crosses the next box,
/// and the game is won when every right target has its item. It cannot be lost.
class DragItemsCrosspromoGame : public ICrosspromoGame {
 public:
  void Run(Callback<> onComplete) override;
  void OnCorrectItem(const MagnetPoint::CallbackData& drop);
  void OnIncorrectItem(const MagnetPoint::CallbackData& drop);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void Win(Callback<> onComplete);
  /// Gives the box, or none when all are used.
  Ref<Image> MarkNextBox(const SpritePtr& mark);
  void Flash();
  void PulseOutline();

  Ref<Image> characterGraphics;
  Color outlineColor;
  SpritePtr checkboxCorrect;
  SpritePtr checkboxIncorrect;
  std::vector<Ref<Image>> checkboxes;
  Ref<Image> whiteBG;

  size_t currentCheckboxIndex = 0;
  int itemsToWin = 0;
  /// How much taller the screen is than 9:16. The character grows by as much.
  float resolutionScale = 1;
  std::optional<Material> characterMaterial;
  Tween bounce;
  Tween flash;
  Tween outline;
  InputLock lock;
};

}  // namespace velmora
