/*
 * Reads and sets the viewport's height on the current scene's canvas, while a safe area that was
 * set is kept in a service.
 */
#include "engine/scene/Screen.h"

#include "engine/base/Service.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

struct SafeAreaSetting {
  std::optional<Rect> area;
};

}  // namespace

Vec2 Screen::Size() { return Scene::Current().Canvas().Size(); }

void Screen::SetHeight(float height) {
  Scene::Current().Canvas().SetSize({WIDTH, std::clamp(height, MIN_HEIGHT, MAX_HEIGHT)});
}

// The fallback is worked out at each call, so it follows a change of height; an area that was set
// does not.
Rect Screen::SafeArea() { return Service<SafeAreaSetting>().area.value_or(Rect{{}, Size()}); }

void Screen::SetSafeArea(const Rect& area) { Service<SafeAreaSetting>().area = area; }

Vec2 Screen::WorldToViewport(Vec2 point) {
  const Vec2 onScreen = WorldToScreen(point);
  return {onScreen.x / WIDTH, onScreen.y / Size().y};
}

}  // namespace velmora
