#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace velmora {

class Text;

/// The hours count whole days too. `TimeSpanUtil::GetString` is the form that leaves them out.
enum class CountdownStyle {
  /// "49:00:00", "00:59:59".
  Full,
  /// The same without the hours once they are 0: "59:59".
  Short
};

/// Less than nothing reads as 0.
std::string CountdownText(int seconds, CountdownStyle style = CountdownStyle::Full);

/// Keeps the text on its node, or below it, at the time that is left. It asks for that time in every frame in
/// which it is shown, so it is right again as soon as a hidden screen comes back.
///
///     <text name="Timer" style="small"><UICountdown format="Short"/></text>
///     timer->Follow([promo] { return promo->TimeToEnd(); });
class UICountdown : public Component {
 public:
  /// `secondsLeft` is kept, so it should hold its record by value. While it gives none, the text is left as
  /// it is, and the countdown does not end.
  void Follow(std::function<std::optional<int>()> secondsLeft);
  /// Counts down to a Unix second of the device's clock.
  void RunUntil(int endTime);

  void Describe(Fields& fields) override;

  /// Raised in the first frame in which no time is left, once for each `Follow`.
  Event<> OnEnded;

 private:
  void OnFrame() override;
  void Show(int seconds);

  Ref<Text> label;
  CountdownStyle format = CountdownStyle::Full;
  std::function<std::optional<int>()> source;
  int shownSeconds = -1;
  bool hasEnded = false;
};

}  // namespace velmora
