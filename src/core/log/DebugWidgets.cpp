/*
 * Small debugging widgets: a log that grows in one text until Init empties it, a padlock's picture
 * and a spinner.
 */
#include "core/log/DebugWidgets.h"

#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace velmora {

void UILogger::Init() {
  if (debugText) debugText->SetText("");
}

void UILogger::DebugLog(const std::string& line) {
  if (debugText) debugText->SetText(debugText->GetText() + line + '\n');
}

void UILogger::Describe(Fields& fields) { fields.Required("debugText", debugText); }

void TestConsole::Describe(Fields& fields) { fields.Optional("lock", lock); }

void Loading::OnFrame() {
  constexpr float DEGREES_PER_FRAME = 10;
  // The remainder keeps its sign, so from 0 the angle runs down to -350 and then comes back to 0.
  GetNode().SetRotation(std::fmod(GetNode().Rotation() - DEGREES_PER_FRAME, 360.f));
}

}  // namespace velmora
