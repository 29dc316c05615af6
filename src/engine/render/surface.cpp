/*
 * Opens an SDL window with an OpenGL ES context, visible or hidden, and passes later calls on to
 * that pair. Both ways of opening choose the video driver by hint first, then build Handles, which
 * starts SDL video, and last create window and context in Open. A failure on the way throws, and
 * what was already opened is released by its owner.
 */
#include "engine/render/surface.h"

#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/core/c_handle.h"

namespace hm {
namespace {

constexpr IVec2 kSmallestWindow{480, 270};

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

// Left to itself, SDL tries every driver aloud and ends on one that shows nothing.
const char* DriversWithADisplay() {
  const bool x11 = SDL_getenv("DISPLAY"), wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!x11 && !wayland)
    throw std::runtime_error("no display was found (DISPLAY and WAYLAND_DISPLAY are not set)");
  // X11 comes first when both are set: with DISPLAY and WAYLAND_DISPLAY present the result is
  // "x11,wayland", and SDL tries them in that order.
  return !wayland ? "x11" : x11 ? "x11,wayland" : "wayland";
}

// SDL counts these, so several surfaces can be open at once.
struct VideoSystem {
  VideoSystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display was found");
  }
  ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

struct Surface::Handles {
  void Open(const char* title, IVec2 size, Uint32 flags) {
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
      SDL_GL_SetAttribute(channel, 8);
    }
    window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_OPENGL | flags));
    if (window) context.reset(SDL_GL_CreateContext(window.get()));
    // A failed window leaves the context null as well, so this one check covers both steps.
    if (!context) Fail("OpenGL ES 3.0 is not available");
  }

  // Members are destroyed in reverse order, so the context goes before its window, and both before
  // video shuts down.
  VideoSystem video;
  CHandle<SDL_Window, SDL_DestroyWindow> window;
  CHandle<void, SDL_GL_DeleteContext> context;
};

std::unique_ptr<Surface> Surface::OpenWindow(const char* title, IVec2 size) {
  // A driver already chosen, for instance through the environment, is kept, and the display check
  // is then skipped.
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithADisplay());
  auto handles = std::make_unique<Handles>();
  handles->Open(title, size, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetWindowMinimumSize(handles->window.get(), kSmallestWindow.x, kSmallestWindow.y);
  // The interval applies to the current context, which creating it in Open has made current.
  SDL_GL_SetSwapInterval(1);
  return std::make_unique<Surface>(std::move(handles));
}

std::unique_ptr<Surface> Surface::OpenOffscreen() {
  // Override priority is needed to win over a driver named in the environment.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // nobody would read the quit event
  auto handles = std::make_unique<Handles>();
  handles->Open("", {1, 1}, SDL_WINDOW_HIDDEN);
  return std::make_unique<Surface>(std::move(handles));
}

Surface::Surface(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

Surface::~Surface() = default;

void Surface::MakeCurrent() { SDL_GL_MakeCurrent(m_handles->window.get(), m_handles->context.get()); }

void Surface::Present() { SDL_GL_SwapWindow(m_handles->window.get()); }

IVec2 Surface::PixelSize() const {
  IVec2 size;
  SDL_GL_GetDrawableSize(m_handles->window.get(), &size.x, &size.y);
  return size;
}

IVec2 Surface::WindowSize() const {
  IVec2 size;
  SDL_GetWindowSize(m_handles->window.get(), &size.x, &size.y);
  return size;
}

IVec2 Surface::DisplaySize() const {
  SDL_DisplayMode mode;
  // A failed display lookup gives a negative index, which fails here too and falls back to the
  // window's size.
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(m_handles->window.get()), &mode) != 0) {
    return WindowSize();
  }
  return {mode.w, mode.h};
}

void Surface::SetFullScreen(bool fullScreen) {
  SDL_SetWindowFullscreen(m_handles->window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Surface::Resize(IVec2 size) {
  // An unchanged size returns early, so a window the user has moved is not centred again.
  if (size == WindowSize()) return;
  SDL_SetWindowSize(m_handles->window.get(), size.x, size.y);
  SDL_SetWindowPosition(m_handles->window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace hm
