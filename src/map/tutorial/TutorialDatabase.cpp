/*
 * Maps the fields of the script onto the database, its tutorials and their stages, each level
 * describing its own fields. Once the tutorials are read, the database checks that their types
 * differ.
 */
#include "map/tutorial/TutorialDatabase.h"

#include <set>

#include "engine/templates/Fields.h"

namespace velmora {

void TutorialStage::Describe(Fields& fields) {
  fields.Required("id", Id);
  fields.Required("order", Order);
  fields.Required("view", View);
  fields.Optional("completeType", CompleteType);
  fields.Optional("startOffset", StartStageOffset);
  fields.Optional("lines", tutorialLocalizationKeys);
  fields.Optional("textOffset", textAppearOffset);
  fields.Optional("next", NextTutorial);
  fields.Optional("delay", NextTutorialDelay);
  fields.Optional("hand", IsHandNeeded);
}

void Tutorial::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("category", Category);
  fields.Optional("title", Title);
  fields.Optional("order", Order);
  fields.Optional("completingType", CompletingType);
  fields.Optional("next", NextTutorial);
  fields.Optional("delay", NextTutorialDelay);
  fields.List("stage", Stages);
}

void TutorialDatabase::Describe(Fields& fields) {
  // Has to come before the check below, which walks the filled list.
  fields.List("tutorial", Tutorials);
  std::set<TutorialType> types;
  for (const Tutorial& tutorial : Tutorials) {
    // `insert` reports false for a type already in the set. Types must be unique because the
    // manager looks a tutorial up by its type alone.
    if (!types.insert(tutorial.Type).second)
      fields.Fail("there are two tutorials " + EnumName(tutorial.Type));
  }
}

}  // namespace velmora
