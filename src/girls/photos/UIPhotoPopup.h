#pragma once

#include "engine/base/Math.h"
#include "engine/input/PointerHandler.h"
#include "engine/tween/Tween.h"
#include "girls/photos/NewPhotoPopupData.h"
#include "ui/popups/UIBasePopup.h"
#include "ui/screens/InputLock.h"

namespace velmora {

class Image;
class Text;
class UIPhotoContent;
struct CrosspromoData;

/// The full-screen viewer of photos, and of a new outfit. Takes a `NewPhotoPopupData`. Swipes to the side
/// page through the list, in three slots that take turns in the middle; a swipe down cancels, and the close
/// button confirms. The gestures are in UIPhotoPopupSwipe.cpp.
class UIPhotoPopup : public UIBasePopup, public PointerHandler {
 public:
  /// Null when it shows an outfit.
  std::shared_ptr<PhotoStaticData> CurrentPhoto() const { return Page(currentPhotoIndex); }

  void Describe(Fields& fields) override;

 private:
  static constexpr Ease SLIDE_EASE = Ease::OutCubic;
  static constexpr float TWEEN_TIME = 0.2f;
  /// From the middle of one slot to that of the next.
  static constexpr float SLOT_DISTANCE = 1130;
  static constexpr int SLOT_COUNT = 3;
  /// The sides of the current page, as steps through the pages and round the slots.
  static constexpr int LEFT = -1;
  static constexpr int CENTRAL = 0;
  static constexpr int RIGHT = 1;

  enum class Drag { None, Horizontal, Vertical };

  struct OutfitPhotoData {
    void SetData(const NewPhotoPopupData& info);

    Ref<Node> mainTransform;
    Ref<Image> outfitBackground;
    Ref<Node> outfitGirlTransform;
  };

  struct MessageData {
    Ref<Node> messageObject;
    Ref<Text> messageText;
    Ref<Node> bubble;
    Ref<Button> messageAreaButton;
    bool isShowed = true;
  };

  void OnInit() override;
  void OnConfirm() override;
  void OnCancel() override;
  void OnDestroy() override { closingLock.Release(); }

  void OpenPhotos();
  /// Null beyond the list's ends.
  std::shared_ptr<PhotoStaticData> Page(int index) const;
  UIPhotoContent& Slot(int side) const;
  void TurnPage(int side);
  void SetPhotoContent();
  void SetMessage();
  void ToggleBubble();
  std::shared_ptr<CrosspromoData> CurrentCrosspromo() const;
  void OpenCrosspromoLink();

  /// Taking the drag keeps a swipe from also being a tap on the page, which would hide a comics' bubbles.
  void OnBeginDrag(const PointerEvent&) override {}
  void OnFrame() override;
  void FollowDrag(Vec2 moved);
  void EndVerticalDrag(float moved);
  void EndHorizontalDrag(float moved);
  bool CanTurn(int side) const;
  bool IsNextPageLocked() const;
  Tween Slide(UIPhotoContent& slot, float x, Ease ease) const;
  void SlideBack(Ease ease);

  Ref<Image> shadow;
  Ref<Button> closeButton;
  Ref<Button> crosspromoButton;
  std::vector<Ref<UIPhotoContent>> photoContent;
  Ref<Node> messageBlock;
  Ref<Node> crosspromoBlock;
  OutfitPhotoData outfitPhotoData;
  MessageData messageData;

  NewPhotoPopupData info;
  Records<PhotoStaticData> photos;
  int currentPhotoIndex = 0;
  /// The slot that shows the current page.
  int central = 1;

  /// Where the pointer was last pressed.
  Vec2 start;
  bool isMouseDown = false;
  Drag drag = Drag::None;
  bool lockInput = false;
  bool isClosing = false;
  InputLock closingLock;
};

}  // namespace velmora
