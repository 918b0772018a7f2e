/*
 * Fills the phone's three lists from the shared data and answers the taps on them. `Init` has to
 * come before the first `Refresh`, which needs both the controller and the filters. A refresh
 * rebuilds the contents of all three lists, then shows the tab that the controller remembers. Taps
 * either open a popup, change the data and refresh, or, on something locked, offer a larger
 * gallery.
 */
#include "girls/phone/UIPhoneWindow.h"

#include <algorithm>

#include "core/data/Session.h"
#include "core/data/StaticDataExtensions.h"
#include "core/localization/LocalizationManager.h"
#include "core/sound/SoundManager.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "dialog/visit/VisitGirlPopupInfo.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Dropdown.h"
#include "girls/phone/PhotosHandle.h"
#include "girls/phone/UIPhoneController.h"
#include "girls/photos/GalleryPurchase.h"
#include "girls/photos/NewPhotoPopupData.h"
#include "map/activity/NewActivityManager.h"
#include "map/tutorial/UITutorialElement.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/widgets/TabPanels.h"

namespace velmora {
namespace {

// The phone's photos and message pictures both open here, with the same sound and weight.
void OpenViewer(const NewPhotoPopupData& data) {
  PlaySound("photo_open");
  Popups().ShowPopup(UIpopupType::PhotoPopup, data, PHOTO_VIEWER_WEIGHT);
}

}  // namespace

// Existing rows keep their index and are only filled again by the caller, so a row must not rely
// on showing the same record after a refresh. Afterwards there may be fewer rows than asked for,
// which is why the callers loop over `rows` and not over their entries.
template <class Element>
void UIPhoneWindow::RowList<Element>::Resize(size_t count) {
  if (!content || !prefab) return;
  // Rows go from the end, so those that remain still match the first entries.
  for (; rows.size() > count; rows.pop_back()) {
    rows.back()->SetActive(false);
    rows.back()->GetNode().Destroy();
  }
  while (rows.size() < count) {
    const Ref<Element> row = Instantiate<Element>(prefab, *content);
    // A template that yields no such element ends the growth here; trying on would never reach the
    // count.
    if (!row) return;
    auto* tutorialElement = row->GetNode().template Get<UITutorialElement>();
    // Only the first row may serve as the tutorial's target. It stays the first, since rows are
    // added and removed at the end.
    if (rows.empty() && tutorialElement) tutorialElement->Enabled(true);
    rows.push_back(row);
  }
  if (emptyHint) emptyHint->SetActive(rows.empty());
}

// The required fields are used without a check elsewhere in this class. The optional ones are
// parts of the lists, and `Resize` copes with a missing parent, template or hint.
void UIPhoneWindow::Describe(Fields& fields) {
  fields.Required("menuButtons", menuButtons);
  fields.Required("photoFilter", photoFilter);
  fields.Required("updateGalleryButtonScrollbar", updateGalleryButtonScrollbar);
  fields.Required("scrollbar", scrollbar);

  fields.Optional("photosPanel", photos.panel);
  fields.Optional("photosContent", photos.content);
  fields.Optional("photoElementPrefab", photos.prefab);
  fields.Optional("noPhotos", photos.emptyHint);
  fields.Optional("messagesPanel", messages.panel);
  fields.Optional("messagesContent", messages.content);
  fields.Optional("messageElementPrefab", messages.prefab);
  fields.Optional("noMessages", messages.emptyHint);
  fields.Optional("girlsPanel", girls.panel);
  fields.Optional("girlsContent", girls.content);
  fields.Optional("girlElementPrefab", girls.prefab);
}

// The controller is kept because the current tab lives there and not in the window.
void UIPhoneWindow::Init(UIPhoneController& owner) {
  controller = owner;
  InitFilters();
  updateGalleryButtonScrollbar->OnClick.Add(this, &UIPhoneWindow::UpdateGallerySize);
  for (const Ref<UIMenuButton>& button : menuButtons) button->Init({this, &UIPhoneWindow::OnMenuButtonClick});
}

void UIPhoneWindow::InitFilters() {
  // Built once per window. The dropdown reports a bare index, so this list and the options must
  // keep the same order and length.
  photoFiltersOrder = ListPhotoFilters(StaticData::Data());
  ShowFilterNames();
  photoFilter->OnChanged.Add(this, &UIPhoneWindow::Refresh);
  // The hidden window is kept for a while, long enough for a visit to the settings.
  LocalizationManager::Instance().OnLocalizationLanguageChanged.Add(this, &UIPhoneWindow::ShowFilterNames);
}

// Runs again when the language changes. It translates the same filters in the same order, so the
// selected index keeps its meaning.
void UIPhoneWindow::ShowFilterNames() {
  std::vector<std::string> names;
  for (const PhotoFilter& filter : photoFiltersOrder) {
    const std::string name = Locale::Get(filter.NameKey);
    // Only the girls' names are put in capitals; the other options appear as translated.
    names.push_back(filter.Shows == PhotoFilter::Kind::Girl ? utf8::ToUpper(name) : name);
  }
  photoFilter->SetOptions(std::move(names));
}

void UIPhoneWindow::ShowPreviousWindow() { UIManager::Instance().ShowMainWindow(); }

void UIPhoneWindow::Refresh() {
  // Counts the whole gallery whatever the filter, for both the bar and the locks on messages. If
  // the photo list cannot be shown the count is 0, so no message is locked for want of room.
  const int photoCount = photos.content && photos.prefab ? CountGalleryPhotos(StaticData::Data().Photos) : 0;
  RefreshPhotos();
  scrollbar->UpdateScrollbar(photoCount, MainData().PhotoMaxCount());
  RefreshMessages(photoCount);
  RefreshGirls();
  // This also clears the activity mark of the tab on show, so something new that arrives while its
  // tab is open counts as seen.
  SetPanels(controller->CurrentTab);
}

// Besides filling the rows, this prepares what `OnPhotoClick` hands to the viewer.
void UIPhoneWindow::RefreshPhotos() {
  const int capacity = MainData().PhotoMaxCount();
  const PhotoFilter& filter = photoFiltersOrder.at(photoFilter->Value());
  // Locks are settled on the full gallery before the filter is applied. The other way round, a
  // filter would free places and unlock photos that have none.
  std::vector<GalleryEntry> entries = ListGallery(StaticData::Data().Photos, capacity);
  std::erase_if(entries, [&](const GalleryEntry& entry) { return !filter.Passes(*entry.Photo); });

  // The capacity less the unlocked photos that pass the filter: with 20 places and 5 such photos
  // it is 15.
  notShowedPhotoCount =
      capacity - static_cast<int>(std::ranges::count(entries, false, &GalleryEntry::IsLocked));
  // Looking at the last entry is enough. `ListGallery` puts the locked photos after all the
  // others, and the filter keeps that order.
  isLockedExist = !entries.empty() && entries.back().IsLocked;
  currentPhotos.clear();
  photos.Resize(entries.size());
  for (size_t index = 0; index < photos.rows.size(); ++index) {
    const auto& [photo, isLocked] = entries[index];
    // Added along with the rows, so the list for the viewer has the order of the rows on screen.
    currentPhotos.push_back(photo);
    photos.rows[index]->Init(photo, {this, &UIPhoneWindow::OnPhotoClick}, isLocked,
                             {this, &UIPhoneWindow::OnStarClick});
  }
}

// Messages are locked by the same count and capacity as the photos, so buying room opens both at
// the next refresh.
void UIPhoneWindow::RefreshMessages(int photoCount) {
  const auto entries = ListMessages(PlayerData().Messages, photoCount, MainData().PhotoMaxCount());
  messages.Resize(entries.size());
  for (size_t index = 0; index < messages.rows.size(); ++index) {
    const auto& [message, isLocked] = entries[index];
    messages.rows[index]->Init(*message, {this, &UIPhoneWindow::OnMessageClick}, isLocked);
  }
}

void UIPhoneWindow::RefreshGirls() {
  const auto contacts = ListContacts(StaticData::Data().Girls);
  girls.Resize(contacts.size());
  for (size_t index = 0; index < girls.rows.size(); ++index) {
    const auto& girl = contacts[index];
    girls.rows[index]->Init(girl, MapGameplayManager::Instance().GetGirlZone(*girl),
                            {this, &UIPhoneWindow::OnGirlClick});
  }
}

// Used for a tap on a tab as well as for a refresh. The tab is stored first, so that later
// refreshes return to it.
void UIPhoneWindow::SetPanels(MenuButtonType tab) {
  controller->CurrentTab = tab;
  for (const Ref<UIMenuButton>& button : menuButtons) button->SetStateByType(tab);

  using enum MenuButtonType;
  // If no panel could be shown, the activity marks stay as they are. The choice below treats
  // whatever is neither photos nor messages as girls, so a new tab needs a branch of its own.
  if (!ShowPanelOf(tab, {{Photos, photos.panel}, {Messages, messages.panel}, {Girls, girls.panel}})) return;
  NewActivityManager::Instance().ClearActivityItem(tab == Photos     ? ActivityType::NewPhoto
                                                   : tab == Messages ? ActivityType::NewMessage
                                                                     : ActivityType::NewGirl);
}

void UIPhoneWindow::UpdateGallerySize() { OfferLargerGallery(GallerySite::Phone); }

void UIPhoneWindow::OnMenuButtonClick(UIMenuButton& button) {
  PlaySound("tap_internal_menu");
  SetPanels(button.Type);
}

// A locked photo leads to the offer and never reaches the viewer. An open one takes the filtered
// list along, with the same offer as its action for buying slots.
void UIPhoneWindow::OnPhotoClick(std::shared_ptr<PhotoStaticData> photo, bool isLocked) {
  if (isLocked) return UpdateGallerySize();
  OpenViewer({.type = NewPhotoType::Photo,
              .photoData = std::move(photo),
              .photosData = currentPhotos,
              .notShowedPhotoCount = notShowedPhotoCount,
              .isLockedExist = isLockedExist,
              .buySlotsAction = {this, &UIPhoneWindow::UpdateGallerySize}});
}

void UIPhoneWindow::OnStarClick(int photoId, bool isFavorite) {
  Server().SetFavoritePhoto(photoId);
  // The local record is changed at once, so that the refresh below shows the new star. Under the
  // favourites filter, a photo that loses its star drops out of the list.
  StaticDataExtensions::SetFavoritePhoto(StaticData::Data(), photoId, isFavorite);
  Refresh();
}

// The lock is checked before the photo, so a locked message leads to the offer even when it has no
// photo. An open one without a photo does nothing.
void UIPhoneWindow::OnMessageClick(std::shared_ptr<PhotoStaticData> photo, bool isLocked) {
  if (isLocked) return UpdateGallerySize();
  if (photo) OpenViewer({.type = NewPhotoType::Photo, .photoData = std::move(photo)});
}

void UIPhoneWindow::OnGirlClick(std::shared_ptr<GirlStaticData> girl, std::shared_ptr<ZoneData> zone) {
  PlaySound("tap_1");
  const VisitGirlPopupInfo info{.Type = VisitGirlPopupType::VisitGirl,
                                .ZoneData = zone,
                                .Girls = MapGameplayManager::Instance().GetGirlsAtZone(zone->ZoneInfo()->Id),
                                .SelectedGirl = std::move(girl),
                                .From = UIMainMenuButtonType::Phone};
  // The callback leads from this popup on to the dialog screen.
  Popups().ShowPopup(UIpopupType::VisitGirlPopup, info, 1, [] { Dialogs().ShowDialogScreen(); });
}

}  // namespace velmora
