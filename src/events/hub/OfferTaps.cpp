/*
 * Turns a promotion or an event on the hub into a popup, and a confirmed popup into a purchase or
 * a page. OpenPromo serves taps and automatic popups alike, and reports the player's answer to the
 * server. Confirming runs UsePromo, which chooses the path by the promotion's type, while a
 * confirmed event leads straight to the event quests.
 */
#include "core/data/StaticData.h"
#include "core/log/MainLogger.h"
#include "engine/base/EnumName.h"
#include "engine/base/Time.h"
#include "events/hub/UIMainMenuController.h"
#include "events/hub/UIMainMenuWindow.h"
#include "server/NewServerManager.h"
#include "server/platform/HendariShopManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

constexpr int NO_GIRL = -1;

std::optional<int> LinkedPackId(const PromoInfo& promo) {
  // Only the first position counts. Null means that there are no positions, or that the first one
  // names no pack.
  return promo.Positions.empty() ? std::nullopt : promo.Positions.front().OriginShopPack;
}

std::shared_ptr<ShopPackInfo> LinkedPack(const PromoInfo& promo) {
  return FindById(StaticData::Data().ShopPacks, LinkedPackId(promo));
}

}  // namespace

void UIMainMenuController::OpenPromo(std::shared_ptr<PromoInfo> info, PromoOpener opener) {
  const bool isTapped = opener == PromoOpener::Player;
  const auto pack = LinkedPack(*info);
  // The analytics get -1 both when no pack is found and when the pack has no girl.
  const int girlId = pack ? pack->GirlId.value_or(NO_GIRL) : NO_GIRL;
  const std::string name(EnumName(info->Type));
  const double shownAt = Time().now;

  // Captures by value, so the promotion and the name last until the player answers, long after
  // this call has returned.
  const auto confirm = [=, this] {
    UsePromo(*info);
    Server().SendEvent(AnalyticUsePromoData{
        .promo_name = name, .opened_by = isTapped ? "click" : "force", .girl_id = girlId});
  };
  const auto cancel = [=] {
    // Shown at 100.0 and cancelled at 112.5, the popup reports a lifetime of 12.5.
    Server().SendEvent(AnalyticCancelPromoData{
        .promo_name = name, .girl_id = girlId, .promo_lifetime = static_cast<float>(Time().now - shownAt)});
  };
  Popups().ShowPopup(UIpopupType::PromoPopup, info, isTapped ? 1 : 2, {this, confirm}, {this, cancel});
}

void UIMainMenuController::UsePromo(const PromoInfo& info) {
  // A type in neither branch does nothing here.
  if (info.Type == PromoType::Discount || info.Type == PromoType::Multiplier) {
    if (window) window->OpenShop(velmora::MenuButtonType::Crystals);
  } else if (info.Type == PromoType::NewPack || info.Type == PromoType::GirlPack) {
    const auto pack = LinkedPack(info);
    if (!pack) {
      const std::optional<int> id = LinkedPackId(info);
      MainLogger::LogFormat(LogErrorType::CriticalError, "ShopPacks does not have id {0}",
                            id ? ToText(*id) : "");
      return;
    }
    const auto onComplete = [this](bool isBought) {
      if (isBought) RefreshMap();
    };
    HendariShopManager::Instance().Purchase(pack->GooglePlayId, {this, onComplete});
  }
}

void UIMainMenuController::OnEventClick(std::shared_ptr<EventInfo> info) {
  const auto showQuests = [this] {
    if (window) window->OpenQuests(velmora::MenuButtonType::EventQuests);
  };
  Popups().ShowPopup(UIpopupType::EventPopup, std::move(info), 1, {this, showQuests});
}

}  // namespace velmora
