#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace velmora::bench {

/// A window of the size that the game's opens at, which does nothing but show one opaque picture of its own
/// size sixty times a second: clearing, one window-sized texture and presenting. What that costs on a machine
/// is the yardstick for what the game's frames cost there.
class BareWindow {
 public:
  /// Throws as the game's window does.
  BareWindow();
  /// Shows the picture over and over for so many seconds.
  void Run(float seconds);

 private:
  std::shared_ptr<SDL_Window> window;
  std::shared_ptr<SDL_Renderer> renderer;
  std::shared_ptr<SDL_Texture> picture;
};

}  // namespace velmora::bench
