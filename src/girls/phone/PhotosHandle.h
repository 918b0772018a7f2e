#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Image;
class Scrollbar;
class Text;

/// The bar that shows how full the gallery is. It turns from green to red as the room runs out.
class PhotosHandle : public Component {
 public:
  void UpdateScrollbar(int count, int capacity);
  void Describe(Fields& fields) override;

 private:
  void ShowShare(float share);

  Ref<Text> photoText;
  Ref<Scrollbar> bar;
  Ref<Image> handle;
  Tween filling;
};

}  // namespace velmora
