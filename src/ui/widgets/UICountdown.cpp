/*
 * Formats remaining seconds and keeps a label in step with a source function that is polled in
 * each frame. The label is rewritten only when the shown second changes, and the end event comes
 * after the text reads zero.
 */
#include "ui/widgets/UICountdown.h"

#include "core/util/TimeUtil.h"
#include "engine/base/Format.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {

std::string CountdownText(int seconds, CountdownStyle style) {
  const std::chrono::hh_mm_ss left(std::chrono::seconds(std::max(seconds, 0)));
  const std::string minutes = Format("{0:D2}:{1:D2}", left.minutes().count(), left.seconds().count());
  // In the short style 3599 seconds give "59:59", and 3600 give "01:00:00".
  if (style == CountdownStyle::Short && left.hours().count() == 0) return minutes;
  return Format("{0:D2}:{1}", left.hours().count(), minutes);
}

void UICountdown::Describe(Fields& fields) {
  fields.Optional("format", format);
  label = GetNode().GetBelow<Text>(Hidden::Include);
  if (!label) fields.Fail("a countdown needs a text");
}

void UICountdown::Follow(std::function<std::optional<int>()> secondsLeft) {
  source = std::move(secondsLeft);
  hasEnded = false;
  // Shows the time without waiting for a frame; OnEnded is left to OnFrame even if nothing
  // remains.
  if (const std::optional<int> seconds = source()) Show(*seconds);
}

void UICountdown::RunUntil(int endTime) {
  Follow([endTime] { return endTime - DateDimeUtil::UnixNow(); });
}

void UICountdown::OnFrame() {
  if (!source) return;
  const std::optional<int> seconds = source();
  if (!seconds) return;
  Show(*seconds);
  if (shownSeconds == 0 && !std::exchange(hasEnded, true)) OnEnded.Raise();
}

void UICountdown::Show(int seconds) {
  seconds = std::max(seconds, 0);
  // The initial -1 never equals a clamped value, so the first call writes the text.
  if (std::exchange(shownSeconds, seconds) != seconds) label->SetText(CountdownText(seconds, format));
}

}  // namespace velmora
