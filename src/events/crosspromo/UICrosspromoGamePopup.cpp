/*
 * Hosts the mini-game and settles the promotion once it is won. OnInit starts the game with
 * OnGameComplete as its callback, which tells the server, clears the profile's promotion, informs
 * whoever opened the popup and then closes it.
 */
#include "events/crosspromo/UICrosspromoGamePopup.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "events/crosspromo/ICrosspromoGame.h"
#include "girls/photos/NewPhotoPopupData.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

void UICrosspromoGamePopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("gameTransform", gameTransform);
  fields.Required("closeButton", closeButton);
}

void UICrosspromoGamePopup::OnInit() {
  const CrosspromoData& crosspromo = *Data<CrosspromoGamePopupInfo>().crossPromoData;
  // Wired before the game is made, so the popup can still be closed when that fails.
  CancelOn(closeButton);

  const auto game =
      Instantiate<ICrosspromoGame>(TemplateById(crosspromo.GameResourceId, true), *gameTransform);
  if (!game) {
    MainLogger::LogFormat(LogErrorType::CriticalError, "Can't load minigame for project {0}",
                          EnumName(crosspromo.ProjectType));
    return;
  }
  game->Run({this, &UICrosspromoGamePopup::OnGameComplete});
}

void UICrosspromoGamePopup::OnGameComplete() {
  const auto& info = Data<CrosspromoGamePopupInfo>();
  const CrosspromoData& crosspromo = *info.crossPromoData;
  StaticData& data = StaticData::Data();

  Server().SendEvent(AnalyticCrosspromoEvent{.project = std::string(EnumName(crosspromo.ProjectType)),
                                             .action = AnalyticCrosspromoEvent::ActionType::COMPLETED});
  // The hub icon reads this id on each refresh, so it stays hidden from now on.
  data.Profile.CurrentCrosspromoId.reset();
  Server().CompleteCrosspromo(crosspromo.ProjectType);
  Tooltips().ShowFloatingTooltip(Locale::Get("new_photo"));
  info.OnPromoComplete();
  OnCancel();

  // The photo's popup is asked for after this one has been cancelled. An unknown photo id just
  // shows nothing more.
  if (const auto photo = FindById(data.Photos, crosspromo.PhotoId)) {
    Popups().ShowPopup(UIpopupType::PhotoPopup,
                       NewPhotoPopupData{.type = NewPhotoType::Photo, .photoData = photo});
  }
}

}  // namespace velmora
