/*
 * Declares a bar that keeps references to its widgets and the pictures for the times of day, but
 * none of the player's values, which are read anew at each Refresh. Its buttons respond only after
 * Init.
 */
#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"
#include "wire/Enums.h"

namespace velmora {

class Button;
class Image;
class Text;
class UIMainMenuWindow;
class UIProgressBar;

/// The day, the energy and the two currencies, with the buttons that explain them or buy more.
class HubTopBar : public Component {
 public:
  void Init(UIMainMenuWindow& window);
  void Refresh();

  void Describe(Fields& fields) override;

 private:
  // One entry of the template's `picture` list, which pairs a time of day with the sprite shown
  // for it.
  struct UIDayTimeSpriteAssociator {
    DayTimeType DateTime{};
    SpritePtr Sprite;

    void Describe(Fields& fields);
  };

  void OnAddEnergyButtonClick();
  void OnNextEnergyButtonClick();
  void OnDayButtonClick();

  std::vector<UIDayTimeSpriteAssociator> dayTimeSprites;
  Ref<Image> dayImage;
  Ref<Button> dayButton;
  Ref<Text> dayText;
  Ref<Text> crystallValue;
  Ref<Text> dollarsValue;
  Ref<Text> energyValue;
  Ref<UIProgressBar> energyProgressBar;
  Ref<Button> addDollarsButton;
  Ref<Button> addCrystalsButton;
  Ref<Button> addEnergyButton;
  Ref<Button> nextEnergyButton;
};

}  // namespace velmora
