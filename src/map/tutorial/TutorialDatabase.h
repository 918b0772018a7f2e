// The script of the tutorial. docs/tutorial.md tells how to write it.
#pragma once

#include "core/data/Records.h"
#include "engine/scene/Component.h"
#include "map/tutorial/TutorialTypes.h"

namespace velmora {

class Template;

enum class TutorialCategory { None = 0, Match3 = 1, UI = 2 };

/// What ends a stage.
enum class TutorialStageCompleteType {
  /// A tap on its view, or the end of its last line.
  Step = 0,
  /// A tap on the element that it lights up.
  Action = 1,
  /// The same, and the next stage then waits for a `UITutorialTriggerActivator`.
  Trigger = 2
};

enum class CompletingType { None = 0, StepByStep = 1, IndependedCompliting = 2 };

struct TutorialStage {
  void Describe(Fields& fields);

  TutorialStageType Id = TutorialStageType::None;
  /// Stages run in the order 0, 1, 2 and so on. A gap ends the tutorial.
  int Order = 0;
  TutorialStageCompleteType CompleteType{};
  /// Seconds from the request to the start, during which input is blocked.
  float StartStageOffset = 0;
  /// The guide's lines, as keys of replicas. The first is also the view's plain text.
  std::vector<std::string> tutorialLocalizationKeys;
  /// Its root carries a `UITutorialStepView`.
  std::shared_ptr<const Template> View;
  /// Seconds before the first line.
  float textAppearOffset = 0;
  /// For the script's reader; only a tutorial's own are followed.
  TutorialType NextTutorial = TutorialType::None;
  float NextTutorialDelay = 0;
  bool IsHandNeeded = false;
};

struct Tutorial {
  void Describe(Fields& fields);

  /// For the script's reader, as is `CompletingType`.
  std::string Title;
  /// Its place among the tutorials of the interface.
  int Order = 0;
  velmora::CompletingType CompletingType{};
  TutorialType Type = TutorialType::None;
  TutorialCategory Category{};
  std::vector<TutorialStage> Stages;
  /// Set from its start on.
  bool IsComplete = false;
  /// Starts when this one ends.
  TutorialType NextTutorial = TutorialType::None;
  /// Seconds from this tutorial's own start to its first stage.
  float NextTutorialDelay = 0;
};

/// The root of the built-in template that holds the script.
class TutorialDatabase : public Component {
 public:
  static constexpr char FILE_NAME[] = "TutorialDatabase";

  void Describe(Fields& fields) override;

  std::vector<Tutorial> Tutorials;
};

}  // namespace velmora
