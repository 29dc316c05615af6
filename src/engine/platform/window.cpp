/*
 * Drives the engine in real time from SDL's events. Each turn of Run reads events into the input
 * and the Screen, decides whether the game is paused, then either runs a frame and applies what
 * the game wished of the window, or only draws. It then sleeps until the next frame is due. Wishes
 * made on the Screen therefore wait while the game is paused.
 */
#include "engine/platform/window.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/render/surface.h"

namespace hm {
namespace {

using RealClock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

constexpr int kDefaultFrameRate = 60;

// Whole clock ticks: at 60 frames and nanosecond ticks, 16666666. A rate of zero or less falls
// back to the default and is never divided by.
RealClock::duration FrameLength(int frameRate) {
  return RealClock::duration(std::chrono::seconds(1)) / (frameRate > 0 ? frameRate : kDefaultFrameRate);
}

std::optional<PointerButton> ButtonOf(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return PointerButton::Primary;
  if (button == SDL_BUTTON_RIGHT) return PointerButton::Secondary;
  if (button == SDL_BUTTON_MIDDLE) return PointerButton::Middle;
  return std::nullopt;
}

// A key of another alphabet goes by its place on the keyboard, so that "Z" works in every layout.
const char* NameOf(const SDL_Keysym& key) {
  // Keys that type no character carry the scancode mask and keep their own names. The Cyrillic
  // letter on the Z key is 1103, above SDLK_DELETE at 127 and without the mask, so it goes by its
  // scancode.
  const bool foreign = key.sym > SDLK_DELETE && !(key.sym & SDLK_SCANCODE_MASK);
  return foreign ? SDL_GetScancodeName(key.scancode) : SDL_GetKeyName(key.sym);
}

}  // namespace

std::string CanonicalKeyName(const std::string& name) {
  // The trip through the key code yields SDL's own spelling: "left shift" comes back as "Left
  // Shift".
  return SDL_GetKeyName(SDL_GetKeyFromName(name.c_str()));
}

Window::Window(const char* title, Screen& screen, Input& input)
    : m_screen(screen), m_input(input), m_surface(Surface::OpenWindow(title, screen.size)) {
  SDL_StopTextInput();  // an input method would swallow the keys
  ReadScreen();
}

// Defined here because the header only declares Surface, and unique_ptr needs the whole type to
// delete it.
Window::~Window() = default;

void Window::Run(Engine& engine) {
  auto previous = RealClock::now(), due = previous;
  while (!engine.Quitting()) {
    PollEvents(engine);
    engine.graphics().SetVisible(!m_minimized);
    engine.SetPaused(m_minimized || (!m_focused && !m_screen.runInBackground));
    const auto now = RealClock::now();
    // Measured in paused turns too, so the first frame after a pause gets the length of one turn
    // and not of the whole pause.
    const double seconds = Duration(now - std::exchange(previous, now)).count();
    if (engine.Paused()) {
      // The date goes on while the game stands still.
      engine.clock().SetUnixTime(engine.clock().UnixTime() + seconds);
      engine.graphics().DrawFrame();
    } else {
      engine.RunFrame(seconds);
      ApplyWishes();
    }
    // A late frame moves the schedule instead of leaving a debt: if the next was due at 117 ms and
    // it is already 130, due becomes 130 and no burst of short frames follows.
    due = std::max(due + FrameLength(m_screen.targetFrameRate), RealClock::now());
    engine.graphics().DrawOnceArrived(due);
    std::this_thread::sleep_until(due);
  }
}

void Window::PollEvents(Engine& engine) {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    Handle(event, engine);
    // Each press and release gets a frame of its own, at the place where it happened.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) break;
  }
  ReadScreen();
}

// SDL reports the first finger as the mouse.
void Window::Handle(const SDL_Event& event, Engine& engine) {
  switch (event.type) {
    case SDL_QUIT:
      return engine.Quit();
    case SDL_WINDOWEVENT:
      return HandleWindowChange(event.window.event, engine);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return m_input.SetKey(NameOf(event.key.keysym), event.type == SDL_KEYDOWN);
    case SDL_MOUSEMOTION:
      return MovePointer(event.motion.x, event.motion.y);
    case SDL_MOUSEWHEEL:
      return m_input.TurnWheel(event.wheel.preciseY);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The pointer moves first, so that the button changes at the event's own place and not at
      // that of the last motion.
      MovePointer(event.button.x, event.button.y);
      if (const auto button = ButtonOf(event.button.button)) {
        m_input.SetPointerButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
      }
      return;
    default:
      return;
  }
}

void Window::HandleWindowChange(int change, Engine& engine) {
  switch (change) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m_focused = change == SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case SDL_WINDOWEVENT_LEAVE:
      // A drag may leave the window and come back, so a held pointer keeps its last place;
      // otherwise it goes outside the screen.
      if (!m_input.PointerHeld()) m_input.MovePointer(Vec2(-1));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      m_minimized = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
      m_minimized = false;
      engine.graphics().Invalidate();
      break;
    default:
      break;
  }
}

void Window::MovePointer(int x, int y) {
  const Vec2 window = m_surface->WindowSize();
  // SDL counts window units from the top, the input counts pixels from the bottom, and the half
  // aims at the unit's centre. In an 800x600 window of 1600x1200 pixels, (0, 0) becomes (0.5,
  // 599.5) and then (1, 1199).
  m_input.MovePointer(Vec2(x + 0.5f, window.y - y - 0.5f) * Vec2(m_surface->PixelSize()) / window);
}

void Window::ReadScreen() {
  const IVec2 size = m_surface->PixelSize();
  // At least one pixel a side, so the Screen never holds an empty size.
  m_screen.size = {std::max(size.x, 1), std::max(size.y, 1)};
  m_screen.displaySize = m_surface->DisplaySize();
}

void Window::ApplyWishes() {
  if (m_fullScreen != m_screen.fullScreen) m_surface->SetFullScreen(m_screen.fullScreen);
  m_fullScreen = m_screen.fullScreen;
  // Taking the wish out of the Screen makes it count once; otherwise each frame would undo a
  // resize by the user.
  if (const auto size = std::exchange(m_screen.wantedSize, std::nullopt)) m_surface->Resize(*size);
}

}  // namespace hm
