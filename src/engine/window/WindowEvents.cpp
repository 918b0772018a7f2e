/*
 * Turns SDL's events into calls on the engine, the input service and the scene. The first handler
 * sorts by event type and hands window events to its overload, which keeps the focus, minimized
 * and repaint flags. Pointer positions pass through ToScreen before the input service sees them.
 * Nothing is drawn here: an event that spoils the picture only sets needsRepaint.
 */
#include <SDL.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/window/Window.h"

namespace velmora {
namespace {

std::optional<EditKey> EditKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return EditKey::Backspace;
    case SDLK_DELETE: return EditKey::Delete;
    case SDLK_LEFT: return EditKey::Left;
    case SDLK_RIGHT: return EditKey::Right;
    case SDLK_HOME: return EditKey::Home;
    case SDLK_END: return EditKey::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return EditKey::Enter;
    default: return std::nullopt;
  }
}

}  // namespace

// SDL reports the first finger on a touch screen as the left mouse button.
void Window::Handle(const SDL_Event& event) {
  Input& input = Service<Input>();
  switch (event.type) {
    case SDL_QUIT: Engine::Current().Quit(); break;
    case SDL_WINDOWEVENT: Handle(event.window); break;
    case SDL_RENDER_DEVICE_RESET:
      // After a device reset SDL wants every texture made again, so the presenter must drop its
      // own before the repaint.
      presenter->ForgetTextures();
      needsRepaint = true;
      break;
    // The kept texture has lost what it held, while the pictures are still there.
    case SDL_RENDER_TARGETS_RESET: needsRepaint = true; break;

    case SDL_MOUSEBUTTONDOWN: {
      const Vec2 position = ToScreen(event.button.x, event.button.y);
      // A left press outside the screen's rectangle is dropped without setting isPointerDown, so
      // the release that follows it is not reported either.
      if (event.button.button != SDL_BUTTON_LEFT || !Rect{{}, Screen::Size()}.Contains(position)) break;
      isPointerDown = true;
      input.PointerDown(position);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      // The exchange clears the flag while testing it, so one accepted press gives one PointerUp.
      // The release counts wherever it happens, even outside the screen, or the press would never
      // end.
      if (event.button.button == SDL_BUTTON_LEFT && std::exchange(isPointerDown, false)) {
        input.PointerUp(ToScreen(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION: input.PointerMove(ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL: input.Wheel(event.wheel.preciseY); break;

    case SDL_TEXTINPUT: input.Type(event.text.text); break;
    case SDL_KEYDOWN:
      if (const auto key = EditKeyOf(event.key.keysym.sym)) input.PressKey(*key);
      break;
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.Back();
      break;
    default: break;
  }
}

void Window::Handle(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetMinimized(true); break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: SetMinimized(false); [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: needsRepaint = true; break;
    default: break;
  }
}

void Window::SetFocus(bool value) {
  // The exchange stores the new value and gives the old one, so a repeated event notifies nobody.
  // As hasFocus starts out true, a first gain of focus is silent too.
  if (std::exchange(hasFocus, value) != value) Scene::Current().NotifyFocus(value);
}

void Window::SetMinimized(bool value) {
  if (std::exchange(isMinimized, value) != value) Scene::Current().NotifyPause(value);
}

// An input method is only let in while a field is being edited, since it would swallow the back key.
void Window::UpdateTextInput() {
  const bool wantsText = Service<Input>().WantsText();
  // Compared with SDL's own state, so that starting and stopping happen only on a change.
  if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE))
    wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
}

Vec2 Window::ToScreen(int x, int y) const {
  // On a dense display, the pointer's units are larger than a pixel.
  int width = 1;
  SDL_GetWindowSize(window.get(), &width, nullptr);
  // The half aims at the middle of the pointer's unit. With a window 800 units wide and a
  // presenter 1600 pixels wide the factor is 2, so x = 10 becomes 21 pixels before the viewport
  // maps it. The ratio of the widths serves both axes.
  return viewport.ToScreen(Vec2{x + 0.5f, y + 0.5f} * (presenter->Size().x / width));
}

}  // namespace velmora
