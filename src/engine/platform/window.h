// The game's window on a desktop: it feeds the input, keeps the Screen true, and runs the frames in real
// time. The mouse is a finger, and the input itself turns the arrow keys into tilt. It outlives the engine.
#pragma once

#include <memory>
#include <string>

union SDL_Event;

namespace hm {

class Engine;
class Input;
class Surface;
struct Screen;

// The name under which Input knows a key, given its SDL name in any case; empty when there is no such key.
std::string CanonicalKeyName(const std::string& name);

class Window {
 public:
  // Opens at the screen's size. Throws a runtime_error of one line when there is no display or no OpenGL ES.
  Window(const char* title, Screen& screen, Input& input);
  ~Window();

  Surface& GetSurface() const { return *m_surface; }

  // Until the game quits or the window is closed.
  void Run(Engine& engine);

 private:
  void PollEvents(Engine& engine);
  void Handle(const SDL_Event& event, Engine& engine);
  void HandleWindowChange(int change, Engine& engine);
  void MovePointer(int x, int y);
  void ReadScreen();
  void ApplyWishes();

  Screen& m_screen;
  Input& m_input;
  std::unique_ptr<Surface> m_surface;
  bool m_focused = true;
  bool m_minimized = false;
  bool m_fullScreen = false;
};

}  // namespace hm
