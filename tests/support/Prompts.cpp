/*
 * Makes one move per call, judged from what is on screen at that moment: the pointing hand comes
 * first, then a stage or line to tap away, then the answers.
 */
#include "support/Prompts.h"

#include "map/tutorial/TutorialManager.h"

namespace velmora {
namespace {

/// No button lies under it.
constexpr Vec2 EMPTY_SPOT{540, 20};

}  // namespace

bool FollowPrompt(Driver& driver) {
  const bool isAsked = driver.IsShown("AnswerGroup");
  if (const Node* hand = driver.Find("Hand")) {
    driver.TapAt(Driver::CenterOf(*hand));
  } else if (Tutorials().IsStageShown() || (driver.IsShown("DialogBubble") && !isAsked)) {
    // Reached with answers up only while a stage is shown.
    driver.TapAt(EMPTY_SPOT);
  } else if (isAsked) {
    driver.Tap("AnswerGroup/Answer[0]");
    driver.WaitUntilGone("AnswerGroup");
  } else {
    return false;
  }
  return true;
}

}  // namespace velmora
