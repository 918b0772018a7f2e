/*
 * Registers the core and interface components, then joins the server client and the bundle loader
 * to the interface. The links are callbacks and event handlers: progress in the loader, for
 * example, arrives here as an event and leaves as a refresh of the splash screen. Registration and
 * CreateInterface come first, because the handlers are attached to UIManager's instance.
 */
#include "app/boot/MainInterface.h"
#include "app/wiring/Wiring.h"
#include "core/Areas.h"
#include "core/CoreComponents.h"
#include "core/resources/AssetBundleManager.h"
#include "server/NewServerManager.h"
#include "ui/Interface.h"
#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/splash/UISplashScreen.h"

namespace velmora {
namespace {

Ref<Object> ShowNotice(const Notice& notice) {
  // Under the tutorial's shade nobody could close it, and it would keep back the popup that a stage points
  // at. One shown while the game loads stays open into the tutorial, so that counts too.
  const bool isUrgent = notice.isUrgent || Areas().Tutorial.IsUnfinished();
  // An urgent notice weighs one more than MaxPopupWeight() gives, so 6 when that is 5, while an
  // ordinary one weighs 1. Urgency also overrides the order that the notice names.
  const int weight = isUrgent ? Popups().MaxPopupWeight() + 1 : 1;
  const std::optional<int> order = isUrgent ? UIPopupManager::ABOVE_BLOCKER_ORDER : notice.order;
  // Captures by reference, which holds because it is called only before ShowNotice returns.
  const auto show = [&](UIpopupType type, std::any info) {
    return Popups().ShowPopup(type, std::move(info), weight, PopupCallback::Unowned(notice.onConfirm),
                              PopupCallback::Unowned(notice.onCancel), order);
  };
  // This popup takes just the two keys. The notice's icon, description and purchase flag are not
  // passed on.
  if (notice.kind == Notice::Kind::TechWorks) {
    return show(UIpopupType::TechWorksPopup, TechWorksPopupInfo{notice.titleKey, notice.descriptionKey});
  }
  return show(UIpopupType::InformPopup, InformPopupInfo{notice.titleKey, notice.descriptionKey, notice.iconId,
                                                        notice.description, notice.isPurchase});
}

void ShowBundleProgress(AssetBundleManager::ProgressKind kind,
                        std::shared_ptr<const AssetBundleManager::LoadingProgress> progress) {
  // Whatever is not Real is shown as fake progress.
  const bool isReal = kind == AssetBundleManager::ProgressKind::Real;
  UIManager::Instance().RefreshWindow<UISplashScreenController>(
      SplashScreenData{.type = isReal ? SplashScreenType::RealProgress : SplashScreenType::FakeProgress,
                       .progress = progress});
}

void ShowStillTrying() {
  UIManager::Instance().RefreshWindow<UISplashScreenController>(
      SplashScreenData{.stillTryingKey = "downloading_still_trying"});
}

// Start and completion go out together, in that order, since the one signal already brings the
// seconds.
void ReportSlowEventDownload(const std::optional<std::string>& title, const std::string& seconds) {
  Server().SendEvent(AnalyticStartLoadEventBundle{{.title = title}});
  Server().SendEvent(AnalyticCompleteLoadEventBundle{{.title = title}, seconds});
}

void WireServerClient() {
  Areas().Ui.ShowNotice = ShowNotice;
  Areas().Ui.LockUI = [](bool isLocked) { UIManager::Instance().LockUI(isLocked); };
  Server().OnServerRequest.Add(&UIManager::Instance(), &UIManager::OnServerRequest);
  Server().OnServerResponse.Add(&UIManager::Instance(), &UIManager::OnServerResponse);
}

void WireBundles() {
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  // The loader checks the connection through this function, which leads to the server client.
  bundles.checkInternetConnection = [](Callback<> onOnline) { Server().CheckInternetConnection(onOnline); };
  bundles.OnLoadingProgress.Add(&bundles, ShowBundleProgress);
  bundles.OnSlowEventDownload.Add(&bundles, ReportSlowEventDownload);
  bundles.OnStillTrying.Add(&bundles, ShowStillTrying);
}

}  // namespace

void WireFoundation() {
  RegisterCoreComponents();
  RegisterUi();
  CreateInterface();

  WireServerClient();
  WireBundles();
  // Looks up MainInterface when called and not now, because Boot adds it to the scene only after
  // the wiring.
  Areas().App.ReInit = [] { MainInterface::Instance().ReInit(); };
}

}  // namespace velmora
