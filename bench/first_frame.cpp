// Preloaded into an SDL program, this ends it as soon as its first frame is on the screen.

#include <cstdlib>

#include <dlfcn.h>

extern "C" [[gnu::visibility("default")]] void SDL_GL_SwapWindow(void* window) {
  reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"))(window);
  std::_Exit(0);
}
