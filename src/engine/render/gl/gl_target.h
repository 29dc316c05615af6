// A texture that can be drawn into.
#pragma once

#include "engine/core/math.h"
#include "engine/render/gl/gl_object.h"

namespace hm {

class GlTarget {
 public:
  // Directs drawing here. The pixels are lost when the size is new.
  void Bind(IVec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, size.x, size.y);
    if (size == m_size) return;
    m_size = size;
    BindNewTexture(m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
  }

  GLuint Framebuffer() const { return m_framebuffer; }
  GLuint Picture() const { return m_texture; }

 private:
  GlTexture m_texture;
  GlFramebuffer m_framebuffer;
  IVec2 m_size{0};
};

}  // namespace hm
