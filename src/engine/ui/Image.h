#pragma once

#include "engine/draw/Graphic.h"
#include "engine/draw/Sprite.h"

namespace velmora {

/// A sprite, or a plain rectangle, in its node's rectangle.
class Image : public Graphic {
 public:
  enum class Mode {
    /// Over the whole rectangle; nine-sliced when the sprite has a border.
    Stretch,
    /// As large as fits inside, in its own shape.
    KeepAspect,
    /// As small as covers the rectangle, in its own shape; the rest is cut off.
    Cover,
  };
  /// Where a partly filled image starts. A radial one starts at the top and runs clockwise.
  enum class Fill { Left, Right, Bottom, Top, Radial };

  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr value) { sprite = std::move(value); }
  void SetSprite(std::nullptr_t) { sprite.reset(); }
  /// By id. An unknown one is a console error and shows nothing.
  void SetSprite(std::string_view id);
  /// Gives the node the sprite's own size.
  void SetNativeSize();

  void Describe(Fields& fields) override;
  void Draw(Painter& painter) override;
  /// What it draws, in its node's own space: the sprite less its trimmed margins, as it is fitted and filled.
  /// Empty when it draws nothing.
  Rect DrawnRect() const;

  Mode mode = Mode::Stretch;
  /// The share that is drawn, from 0 to 1.
  float fillAmount = 1;
  Fill fillFrom = Fill::Left;
  bool flipX = false;
  bool flipY = false;
  /// Which part stays in view under `Cover`, and where the sprite lies under `KeepAspect`.
  Vec2 focus{0.5f, 0.5f};
  /// Scales the border of a nine-sliced sprite.
  float borderScale = 1;
  /// Whether it is a rectangle of its colour while it has no sprite, rather than nothing.
  bool isPlain = false;

 private:
  SpritePtr sprite;
};

}  // namespace velmora
