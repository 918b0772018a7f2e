#pragma once

#include "core/data/ItemRecords.h"
#include "engine/scene/Component.h"

namespace velmora {

class Image;

/// One of the viewer's three slots. It shows a photo, an animated photo or a comics.
class UIPhotoContent : public Component {
 public:
  /// Null empties the slot.
  void SetData(std::shared_ptr<PhotoStaticData> photo);
  /// Whether a swipe may bring it to the middle as the page of this index.
  bool IsAvailable(int index, int notShowedPhotoCount, bool isLockedExist) const;
  void SetPosition(float x);
  /// Zooms in on what it shows.
  void Show();

  void Describe(Fields& fields) override;

  std::shared_ptr<PhotoStaticData> Data;

 private:
  /// The place for a kind of picture that is made from a template.
  struct Wrapper {
    /// Without a template it keeps what it has, and gives null.
    Ref<Node> Fill(const std::shared_ptr<const Template>& source);

    Ref<Node> mainObject;
    Ref<Node> parentTransform;
  };

  void Fill(const PhotoStaticData& photo);

  Ref<Node> photoObject;
  Ref<Image> image;
  Wrapper animationPhotoWrapper;
  Wrapper comicsWrapper;
  Ref<Node> blur;
};

}  // namespace velmora
