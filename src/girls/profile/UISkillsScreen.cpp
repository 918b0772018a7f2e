/*
 * Hands the window found on its node a link back to its controller; the window itself only logs.
 */
#include "girls/profile/UISkillsScreen.h"

#include "engine/base/Console.h"
#include "engine/scene/Node.h"

namespace velmora {

void UISkillsController::InitWindow(Node& windowNode) {
  window = windowNode.Get<UISkillsWindow>();
  window->Init(*this);
}

void UISkillsWindow::ShowPreviousWindow() { Console::Info("Skill"); }

}  // namespace velmora
