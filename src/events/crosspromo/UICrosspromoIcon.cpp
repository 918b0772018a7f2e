/*
 * Shows the promotion named in the profile, but only after its game has loaded. Initialize checks
 * the promotion and requests the game, Appear shows the button, and OnClick opens the popup, whose
 * completion comes back to OnPromoComplete. The crosspromo member tells a late load whether its
 * promotion is still the current one.
 */
#include "events/crosspromo/UICrosspromoIcon.h"

#include "core/data/StaticData.h"
#include "core/log/MainLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/crosspromo/UICrosspromoGamePopup.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {

void UICrosspromoIcon::Describe(Fields& fields) {
  fields.Required("crosspromoImage", crosspromoImage);
  fields.Required("button", button);
}

void UICrosspromoIcon::Refresh() { Initialize(StaticData::Data().Profile.CurrentCrosspromoId); }

void UICrosspromoIcon::Initialize(std::optional<int> crosspromoId) {
  // Hidden first, so each early return below leaves no icon of an earlier promotion behind.
  SetActive(false);
  crosspromo.reset();
  if (!crosspromoId) return;

  const StaticData& data = StaticData::Data();
  const auto entry = FindById(data.Crosspromo, *crosspromoId);
  if (!entry) {
    MainLogger::LogFormat(LogErrorType::NotCriticalError, "There is no crosspromo with id {0}",
                          *crosspromoId);
    return;
  }
  // A promotion that ends at this very moment is already over.
  if (entry->EndTime <= data.Profile.UtcNow()) return;

  // Set before the request, because the load's callback compares its id with this.
  crosspromo = entry;
  // The promotion may have ended or changed by the time that its game has come.
  const auto onLoaded = [this, id = entry->ID](std::shared_ptr<const TemplateAsset> game) {
    if (game && crosspromo && crosspromo->ID == id) Appear();
  };
  ResourceManager::Instance().GetResourceAsync<TemplateAsset>(entry->GameResourceId, {this, onLoaded});
}

void UICrosspromoIcon::Appear() {
  crosspromoImage->SetSprite(SpriteById(crosspromo->IconResourceId));
  SetActive(true);
  // Replaces the handler, as Appear may run again after each refresh.
  button->OnClick.Replace(this, &UICrosspromoIcon::OnClick);
}

void UICrosspromoIcon::OnClick() {
  Server().SendEvent(AnalyticCrosspromoEvent{.project = std::string(EnumName(crosspromo->ProjectType)),
                                             .action = AnalyticCrosspromoEvent::ActionType::OPENED});
  const CrosspromoGamePopupInfo info{
      .crossPromoData = crosspromo,
      .OnPromoComplete = {this, [this, opened = crosspromo] { OnPromoComplete(*opened); }}};
  Popups().ShowPopup(UIpopupType::CrosspromoGamePopup, info);
}

void UICrosspromoIcon::OnPromoComplete(const CrosspromoData& completed) {
  SetActive(false);
  crosspromo.reset();
  const BaseResourceData* game = ResourceManager::Instance().GetBaseResource(completed.GameResourceId);
  if (game && !game->Bundle.empty()) AssetBundleManager::Instance().UnloadBundle(game->Bundle);
}

}  // namespace velmora
