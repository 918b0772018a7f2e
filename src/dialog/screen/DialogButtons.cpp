/*
 * Switches two-faced buttons between an active and an inactive side. A Refresh boils its data
 * record down to one Obstacle, and Show turns that into the face and the label to display. Tap
 * actions are bound apart from this, so a refresh changes the look and leaves the actions alone.
 */
#include "dialog/screen/DialogButtons.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/tutorial/TutorialManager.h"

namespace velmora {
namespace {

void Bind(Button& button, Callback<> action) {
  // Clearing first means that a button set up a second time runs the newest action alone.
  button.OnClick.Clear();
  button.OnClick.Add(std::move(action));
}

}  // namespace

void DSButton::Describe(Fields& fields) {
  fields.Required("activeObject", activeObject);
  fields.Required("inactiveObject", inactiveObject);
  fields.Required("activeButton", activeButton);
  fields.Required("inactiveButton", inactiveButton);
}

void DSButton::Init(Callback<> activeAction, Callback<> inactiveAction) {
  if (activeAction) Bind(*activeButton, std::move(activeAction));
  if (inactiveAction) Bind(*inactiveButton, std::move(inactiveAction));
}

void DSButton::SetActive(bool isActive) {
  activeObject->SetActive(isActive);
  inactiveObject->SetActive(!isActive);
}

void MatchButtonFaces::DescribeFaces(Fields& fields) {
  fields.Required("active", active);
  fields.Required("inactive", inactive);
  fields.Required("energyLabel", energyLabel);
  fields.Required("waitLabel", wait_label);
}

void MatchButtonFaces::Initialize(Callback<> activeAction, Callback<> inactiveAction) {
  Bind(*active, std::move(activeAction));
  Bind(*inactive, std::move(inactiveAction));
}

void MatchButtonFaces::Show(Obstacle obstacle) {
  active->SetActive(obstacle == Obstacle::None);
  // Locked lights neither label, so the inactive face then appears without one.
  inactive->SetActive(obstacle != Obstacle::None);
  wait_label->SetActive(obstacle == Obstacle::Tired);
  energyLabel->SetActive(obstacle == Obstacle::NoEnergy);
}

void DateButton::Refresh(DateButtonData data) {
  if (Tutorials().IsTutorialActive) return Show(Obstacle::None);
  // Tiredness is tested before energy: a tired girl and an empty energy bar together show only
  // wait_label.
  if (data.IsGirlTired) return Show(Obstacle::Tired);
  Show(data.HasEnoughEnergy ? Obstacle::None : Obstacle::NoEnergy);
}

void SuperdateButton::Describe(Fields& fields) {
  DescribeFaces(fields);
  fields.Required("lock", lock);
}

void SuperdateButton::Refresh(SuperdateButtonData data) {
  // Set on both outcomes, so a lock shown earlier goes away once superdates are enabled.
  lock->SetActive(!data.IsSuperdateEnabled);
  if (!data.IsSuperdateEnabled) return Show(Obstacle::Locked);
  if (data.IsGirlTired) return Show(Obstacle::Tired);
  Show(data.HasEnoughEnergy ? Obstacle::None : Obstacle::NoEnergy);
}

}  // namespace velmora
