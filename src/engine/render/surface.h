// Where frames are drawn: an OpenGL ES 3.0 context with an SDL window, on screen or not.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace hm {

class Surface {
 public:
  // Both throw a runtime_error of one line when there is no display or no OpenGL ES 3.0.
  static std::unique_ptr<Surface> OpenWindow(const char* title, IVec2 size);
  static std::unique_ptr<Surface> OpenOffscreen();

  struct Handles;
  explicit Surface(std::unique_ptr<Handles> handles);
  ~Surface();

  void MakeCurrent();
  void Present();

  // In real pixels, which on a dense display are more than the window's own units.
  IVec2 PixelSize() const;
  IVec2 WindowSize() const;
  IVec2 DisplaySize() const;

  void SetFullScreen(bool fullScreen);
  void Resize(IVec2 size);

 private:
  std::unique_ptr<Handles> m_handles;
};

}  // namespace hm
