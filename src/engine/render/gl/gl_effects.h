// Applies a ScreenEffect to what a framebuffer holds so far. Owned by the GlRenderer.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_target.h"

namespace hm {

class GlEffects {
 public:
  // `compiler` must outlive this.
  explicit GlEffects(GlCompiler& compiler);

  // Leaves `framebuffer` bound; the program, the blending and the textures are changed.
  void Apply(const ScreenEffect& effect, GLuint framebuffer, IVec2 size);

 private:
  void Soften(const ScreenEffect& effect, IVec2 size);

  GlProgram m_blur, m_composite, m_vignette;
  GlTarget m_sharp, m_half, m_soft, m_between;
};

}  // namespace hm
