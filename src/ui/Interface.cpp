/*
 * Makes the components of the interface known to the template registry, then builds the interface
 * root and connects it to the rest of the game. The root carries managers that are registered
 * here, so RegisterUi has to run before CreateInterface. After that, clicks on buttons reach the
 * sound code through one shared listener, and tooltips are reached through functions stored in
 * Areas().
 */
#include "ui/Interface.h"

#include "core/Areas.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "ui/feedback/SocialPopups.h"
#include "ui/feedback/UIFeedbackPopup.h"
#include "ui/feedback/UIRateUsPopup.h"
#include "ui/popups/StockPopups.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/ShopCards.h"
#include "ui/shop/UIBuyEnergyPopup.h"
#include "ui/shop/UICrystallShopPopup.h"
#include "ui/shop/UIItemToUnlockElement.h"
#include "ui/shop/UIPackGrid.h"
#include "ui/shop/UIShopController.h"
#include "ui/splash/UILogin.h"
#include "ui/splash/UISplashScreen.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/tooltips/UITooltip.h"
#include "ui/widgets/SmallButtons.h"
#include "ui/widgets/UIAnimation.h"
#include "ui/widgets/UICountdown.h"
#include "ui/widgets/UILanguageComboBox.h"
#include "ui/widgets/UIMenuButton.h"
#include "ui/widgets/UIMultyStateButton.h"
#include "ui/widgets/UIPageContainer.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

/// Every button answers with a sound: its own, or the usual one unless its click has already made one.
void PlayClickSound(const Button& button) {
  // There are three cases: no sound set plays the usual tap, an empty name keeps the button
  // silent, and any other name is played.
  if (!button.sound) {
    // Only the usual tap gives way to a sound already played in this frame; a button's own sound
    // is played regardless.
    if (!SoundManager::Instance().HasPlayedThisFrame()) PlaySound("tap_interface");
  } else if (!button.sound->empty()) {
    PlaySound(*button.sound);
  }
}

}  // namespace

// A component of ui/ that a template is to use has to appear in one of these lists. The split into
// several calls only groups them roughly by area.
void RegisterUi() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<UIManager, UIPopupManager, TooltipManager>();
  registry.Add<UISplashScreenController, UISplashScreenWindow, UILoginController, UILoginWindow>();
  registry.Add<UIInformPopup, UITechnicalWorksPopup, UIResetPopup, UIStandartPopup, UINotEnoughCrystallsPopup,
               UINotEnoughResourcesPopup>();
  registry.Add<UITooltip, UITooltipButton, UIFloatingTooltip, UICashIncomeTooltip, ClosedByBack>();
  registry.Add<UIMenuButton, UIMultyStateButton, UICustomButton, UIToggleButton, UISoundButton, UIAnimation,
               UIPopIn, UIIdleMotion, UIPageContainer, UIProgressBar, UICountdown, UILanguageComboBox>();
  registry.Add<UIShopController, UiShopWindow, UICrystallShopPopup, UIBuyEnergyPopup, UIShopView, UIPackGrid,
               UIShopElement, UIShopSalesElements, UIShopItem, UISaleShopItem, UIDiscountItem,
               UIItemToUnlockElementNew, UIItemToUnlockElement>();
  registry.Add<UIRateUsPopup, UIFeedbackPopup, UIFacebookPopup, UIFacebookPromo, UIZynPopup, UIZynPromo>();
}

// Meant to be called once: a second call would put another root on the canvas and add another
// click listener, so that a button's own sound would be played twice for one click.
void CreateInterface() {
  Instantiate("Prefabs/UI/Interface", Scene::Current().Canvas());
  Button::OnAnyClick().Add([](Button& button) { PlayClickSound(button); });

  // Callers outside ui/ go through these functions and need not know the tooltip manager. It is
  // looked up at each call, not captured here.
  Areas().Tooltips.ShowTooltip = [](const std::string& text, Node& at) { Tooltips().ShowTooltip(text, at); };
  // The last argument is not used. The sprite is looked up here, so callers pass only its id.
  Areas().Tooltips.ShowIncomeTooltip = [](const std::string& value, const std::string& spriteId, float) {
    Tooltips().ShowIncomeTooltip(value, SpriteById(spriteId));
  };
}

}  // namespace velmora
