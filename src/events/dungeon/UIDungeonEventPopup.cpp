/*
 * Shows the event's title in capitals and wires one button to confirm and two to cancel. OnInit
 * has to run before Show, because Show reads the event record that OnInit stores.
 */
#include "events/dungeon/UIDungeonEventPopup.h"

#include "core/data/EventRecords.h"
#include "core/localization/Locale.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "server/NewServerManager.h"

namespace velmora {

void UIDungeonEventPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("confirmButton", confirmButton);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("title", title);
}

void UIDungeonEventPopup::OnInit() {
  info = Data<std::shared_ptr<DungeonEventInfo>>();
  title->SetText(utf8::ToUpper(Locale::Get(info->Title)));
  ConfirmOn(confirmButton);
  CancelOn(closeButton);
  CancelOn(shadowButton);
}

void UIDungeonEventPopup::Show() {
  UIBasePopup::Show();
  // Sent on every Show, so opening the same popup again is reported again.
  Server().SendEvent(AnalyticOpenDungeonEventPopup{{.title = info->Title}});
}

}  // namespace velmora
