/*
 * Starts the game with a known set of photos and gives the phone's tests short steps for its
 * screens. `StartWith` comes first, then `OpenPhone`, then a filter or a photo, as a step waits
 * for what it opens but expects the screen before it to be there.
 */
#pragma once

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "engine/base/EnumName.h"
#include "girls/photos/UIPhotoPopup.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

class PhonePlayTest : public PlayTest {
 protected:
  static constexpr int COMICS_PHOTO = 9001;
  static constexpr int CROSSPROMO_PHOTO = 9100;

  /// A player past the tutorial who has received these photos, in this order.
  void StartWith(std::vector<int> photos, int capacity, std::function<void(localserver::Player&)> edit = {}) {
    Start({.sampleSave = "midgame", .editPlayer = [=](localserver::Player& player) {
             player.progress.photos.clear();
             player.progress.favorite_photos.clear();
             player.progress.messages.clear();
             for (const int photo : photos) player.GivePhoto(photo);
             // May be less than the number of photos, which leaves the later ones locked.
             player.progress.gallery_size = capacity;
             // Runs last, so an edit can overrule what is set above.
             if (edit) edit(player);
           }});
    Settle();
  }

  /// Closes whatever the main menu has opened by itself.
  void Settle() {
    driver.Wait(1);
    Popups().HideAll();
    driver.Step();
  }

  void OpenPhone() {
    driver.Tap("PhoneTab");
    driver.WaitFor("PhoneScreen");
  }

  void OpenPhoto(int index) {
    driver.Tap(Format("Thumbnail[{0}]/Photo", index));
    driver.WaitFor("PhotoPopup/CloseButton");
  }

  void ChooseFilter(int option) {
    driver.Tap("PhotoFilter");
    driver.Tap(Format("Option{0}", option));
  }

  // Negative y is down and negative x is left. The wait lets the page come to rest before the
  // caller looks at it.
  void Swipe(Vec2 by) {
    const Vec2 from{540, 1100};
    driver.Drag(from, from + by);
    driver.Wait(0.4f);
  }

  size_t Count(std::string_view path) const { return driver.FindAll(path).size(); }
  int ViewedPhoto() const { return driver.Find<UIPhotoPopup>()->CurrentPhoto()->Id; }

  void InEveryLanguage(const std::function<void(std::string_view language)>& check) {
    using enum LocalizationLanguage;
    // English comes last, so tests can compare English texts after the loop.
    for (const LocalizationLanguage language : {Russian, Japanese, Chinese, English}) {
      Locale::Change(language);
      check(EnumName(language));
    }
  }
};

}  // namespace velmora
