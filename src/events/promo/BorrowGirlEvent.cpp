/*
 * Shows the event on the hub's button and in its popup, which both look it up through FirstEvent
 * whenever they need it and keep no copy. The statuses asked for decide what appears: Ready or
 * InProgress for the button and the popup's texts, InProgress alone for the hearts and stars.
 * Without a running countdown the hub's timer is given 0, and the popup's is given null.
 */
#include "events/promo/BorrowGirlEvent.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/util/TimeUtil.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/widgets/Labels.h"
#include "ui/widgets/UICountdown.h"

namespace velmora {
namespace {

using enum SpecialEventStatus;

// The order of the stored events decides, not that of the statuses: if a Ready event is stored
// before one in progress, {InProgress, Ready} still yields the Ready one.
std::shared_ptr<BorrowGirlEventInfo> FirstEvent(std::initializer_list<SpecialEventStatus> statuses) {
  for (const auto& [id, event] : StaticData::Data().BorrowGirlEvent) {
    if (std::ranges::count(statuses, event->Status) > 0) return event;
  }
  return nullptr;
}

/// The countdown belongs to the first event that is not hidden, and there is none unless that is in progress.
std::optional<int> SecondsLeft() {
  const auto event = FirstEvent({Ready, InProgress, Completed, Failed});
  if (!event || event->Status != InProgress) return std::nullopt;
  // An end at 1000 leaves 60 at 940, and -5 at 1005 if the status still says InProgress.
  return event->UTCEndTime - DateDimeUtil::UnixNow();
}

/// The hub's button hides its countdown as soon as no time is left.
int SecondsLeftOnHub() { return SecondsLeft().value_or(0); }

void ShowFirst(const std::vector<Ref<Image>>& marks, int count) {
  // With three marks and a count of 2, the tests 2 > 0, 1 > 0 and 0 > 0 show two and hide the
  // third. A count above the number of marks shows them all.
  for (const Ref<Image>& mark : marks) mark->SetActive(count-- > 0);
}

}  // namespace

std::shared_ptr<BorrowGirlEventInfo> RunningBorrowEvent() { return FirstEvent({InProgress}); }

void BorrowGirlFeature::Describe(Fields& fields) {
  fields.Required("borrowGirlEventButton", borrowGirlEventButton);
  fields.Required("borrowGirlEventTimer", borrowGirlEventTimer);
  fields.Required("face", face);
}

void BorrowGirlFeature::OnInit() {
  borrowGirlEventButton->OnClick.Add(this, [] { Popups().ShowPopup(UIpopupType::BorrowGirlPopup); });
  // Refresh hides a spent countdown too, but only when it runs; this catches the end in between.
  borrowGirlEventTimer->OnEnded.Add(this, [this] { borrowGirlEventTimer->SetActive(false); });
}

void BorrowGirlFeature::Refresh() {
  const auto event = FirstEvent({Ready, InProgress});
  borrowGirlEventButton->SetActive(event != nullptr);
  if (!event) return;
  if (const auto girl = FindById(StaticData::Data().Girls, event->GirlToOpen)) face->SetSprite(girl->Icon());
  borrowGirlEventTimer->SetActive(SecondsLeftOnHub() > 0);
  borrowGirlEventTimer->Follow(SecondsLeftOnHub);
}

void UIBorrowGirlEventPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Optional("okButton", okButton);
  fields.Required("timer", timer);
  fields.Required("title", title);
  fields.Required("description", description);
  fields.Required("portrait", portrait);
  fields.Required("hearts", hearts);
  fields.Required("stars", stars);
}

void UIBorrowGirlEventPopup::OnInit() {
  // If no event is ready or running when the popup opens, the template's own texts and portrait
  // stay.
  if (const auto event = FirstEvent({Ready, InProgress})) {
    title->SetText(utf8::ToUpper(Locale::Get(event->Title)));
    SetCheckedText(*description, Locale::Get(event->Description));
    portrait->SetSprite(SpriteById(Format("girl_{0}_full", event->GirlToOpen), true));
  }
  ShowProgress();
  timer->Follow(SecondsLeft);
  ConfirmOn(closeButton);
  ConfirmOn(okButton);
}

void UIBorrowGirlEventPopup::ShowProgress() {
  const auto event = RunningBorrowEvent();
  const auto girl = event ? FindById(StaticData::Data().Girls, event->GirlToOpen) : nullptr;
  // Without a running event or a known girl both counts are 0, which switches off marks that the
  // template left on.
  ShowFirst(hearts, girl ? girl->CurrentDate : 0);
  ShowFirst(stars, girl ? girl->CurrentSuperDate : 0);
}

}  // namespace velmora
