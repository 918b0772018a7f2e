#pragma once

#include "engine/templates/Template.h"
#include "girls/phone/PhoneRows.h"
#include "girls/phone/PhoneRules.h"
#include "ui/screens/UIBaseWindow.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class Dropdown;
class PhotosHandle;
class UIPhoneController;

/// The phone's three lists and their tabs. The lists grow long and every change of a balance refreshes them,
/// so their rows are filled again rather than made again.
class UIPhoneWindow : public UIBaseWindow {
 public:
  void Init(UIPhoneController& owner);
  void Refresh() override;
  void ShowPreviousWindow() override;

  void Describe(Fields& fields) override;

 private:
  /// A tab's panel and the list in it. A template may leave out any of its parts.
  template <class Element>
  struct RowList {
    /// Makes or destroys rows until there are that many; a list without a parent or a template gets none.
    void Resize(size_t count);

    Ref<Node> panel;
    Ref<Node> content;
    Ref<Node> emptyHint;
    TemplatePtr prefab;
    std::vector<Ref<Element>> rows;
  };

  void InitFilters();
  void ShowFilterNames();
  void RefreshPhotos();
  void RefreshMessages(int photoCount);
  void RefreshGirls();
  void SetPanels(MenuButtonType tab);
  void UpdateGallerySize();

  void OnMenuButtonClick(UIMenuButton& button);
  void OnPhotoClick(std::shared_ptr<PhotoStaticData> photo, bool isLocked);
  void OnStarClick(int photoId, bool isFavorite);
  void OnMessageClick(std::shared_ptr<PhotoStaticData> photo, bool isLocked);
  void OnGirlClick(std::shared_ptr<GirlStaticData> girl, std::shared_ptr<ZoneData> zone);

  std::vector<Ref<UIMenuButton>> menuButtons;
  RowList<UIPhotoElement> photos;
  RowList<UIMessageElement> messages;
  RowList<UIGirlElement> girls;
  Ref<Dropdown> photoFilter;
  Ref<Button> updateGalleryButtonScrollbar;
  Ref<PhotosHandle> scrollbar;

  Ref<UIPhoneController> controller;
  /// What each option of `photoFilter` meant when the options were built; later photos do not shift them.
  std::vector<PhotoFilter> photoFiltersOrder;
  /// The listed photos and their locks, as `NewPhotoPopupData` hands them to the viewer.
  Records<PhotoStaticData> currentPhotos;
  int notShowedPhotoCount = 0;
  bool isLockedExist = false;
};

}  // namespace velmora
