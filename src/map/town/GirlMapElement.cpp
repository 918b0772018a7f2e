/*
 * Dresses a girl's pin on the town map from her record and passes its taps to the handler that the
 * caller gave. The look is chosen once, in Init, and nothing here undoes the grey or the scale of
 * a locked girl, so a change of state needs a new pin, as Zone::ShowGirls makes.
 */
#include "map/town/GirlMapElement.h"

#include "core/data/GirlRecords.h"
#include "core/localization/Locale.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {

// Parents turned by 30 and -10 add up to 20, so the node gets -20. The event is raised before this
// returns, so listeners have to be attached first.
void RotationCompensator::Init() {
  float inherited = 0;
  for (const Node* above = GetNode().Parent(); above; above = above->Parent()) inherited += above->Rotation();
  GetNode().SetRotation(-inherited);
  OnRotationComplete.Raise();
}

void GirlMapElement::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("button", button);
  fields.Required("heart", heart);
  fields.Required("sleeping", sleeping);
  fields.Required("lock", lock);
  fields.Required("compensator", compensator);
  fields.Optional("lockedScale", lockedScale);
}

void GirlMapElement::Init(std::shared_ptr<GirlStaticData> girl,
                          Callback<std::shared_ptr<GirlStaticData>> onTap) {
  constexpr float SLEEPING_SPEED = 0.5f;
  info = std::move(girl);
  callback = std::move(onTap);
  if (info) icon->SetSprite(info->MapIcon());

  // The enum needs its namespace here because the member function of the same name hides it;
  // before `::` the function is ignored.
  const velmora::GirlState state = GirlState();
  heart->SetActive(state == GirlState::Avaliable);
  sleeping->SetActive(state == GirlState::NotAvaliable);
  if (sleeping->IsActive()) sleeping->State().timeScale = SLEEPING_SPEED;
  lock->SetActive(state == GirlState::Locked);
  if (state == GirlState::Locked) {
    icon->material = Material{.isGrey = true};
    GetNode().SetScale(lockedScale);
  }

  button->OnClick.Replace(this, &GirlMapElement::OnClick);
  compensator->OnRotationComplete.Replace(this, &GirlMapElement::EnableIcon);
  compensator->Init();
}

void GirlMapElement::EnableIcon() { icon->SetActive(true); }

GirlState GirlMapElement::GirlState() const { return info ? info->State : GirlState::Locked; }

void GirlMapElement::OnClick() {
  if (GirlState() == GirlState::Locked) {
    Tooltips().ShowFloatingTooltip(Locale::Get("girl_is_not_unlocked_tooltip"));
  }
  // A locked girl's tap is passed on too, and a null girl arrives as null, which Zone's handler
  // takes for a tap on the place itself.
  callback(info);
}

}  // namespace velmora
