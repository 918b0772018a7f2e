#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Image;

/// A button with an active and an inactive face, each of which can be tapped.
class DSButton : public Component {
 public:
  /// An empty action leaves that face as it is.
  void Init(Callback<> activeAction, Callback<> inactiveAction = {});
  /// Chooses the face; the button as a whole stays shown.
  void SetActive(bool isActive);

  void Describe(Fields& fields) override;

 private:
  Ref<Node> activeObject, inactiveObject;
  Ref<Button> activeButton, inactiveButton;
};

/// A button that draws itself from a small record.
template <class T>
class CustomButton : public Component {
 public:
  virtual void Refresh(T data) = 0;
};

/// The two faces of a button that leads to a match. The inactive one says what stands in the way.
class MatchButtonFaces {
 public:
  void Initialize(Callback<> activeAction, Callback<> inactiveAction);

 protected:
  enum class Obstacle { None, Locked, Tired, NoEnergy };

  void DescribeFaces(Fields& fields);
  void Show(Obstacle obstacle);

 private:
  Ref<Button> active, inactive;
  Ref<Node> energyLabel, wait_label;
};

struct DateButtonData {
  bool IsGirlTired = false;
  bool HasEnoughEnergy = false;
};

/// It is always active while a tutorial runs.
class DateButton : public CustomButton<DateButtonData>, public MatchButtonFaces {
 public:
  void Refresh(DateButtonData data) override;
  void Describe(Fields& fields) override { DescribeFaces(fields); }
};

struct SuperdateButtonData {
  bool IsSuperdateEnabled = false;
  bool HasEnoughEnergy = false;
  bool IsGirlTired = false;
};

class SuperdateButton : public CustomButton<SuperdateButtonData>, public MatchButtonFaces {
 public:
  void Refresh(SuperdateButtonData data) override;
  void Describe(Fields& fields) override;

 private:
  Ref<Image> lock;
};

}  // namespace velmora
