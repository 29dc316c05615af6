// Draws a DrawList with OpenGL ES 3.0. Owned by Graphics, which keeps a context current for all of its life.
#pragma once

#include "engine/render/gl/gl_effects.h"
#include "engine/render/gl/gl_textures.h"

namespace hm {

class GlRenderer {
 public:
  GlRenderer();

  void DrawToWindow(const DrawList& list) { Draw(list, 0); }
  Bitmap DrawToBitmap(const DrawList& list);
  // False when the picture had a copy already.
  bool Upload(Texture& texture) { return m_textures.UploadNow(texture); }
  // By the last list drawn.
  size_t UploadedBytes() const { return m_textures.UploadedBytes(); }

  // Once a frame, whether it drew or not, since a screen that stands still draws nothing. Once this many
  // frames in a row compiled no program and uploaded no picture, the compiler is released and the memory
  // that the decoding freed is given back to the system.
  void EndFrame();
  static constexpr int kSettlingFrames = 90;
  // How often that happened.
  int Settlings() const { return m_settlings; }

 private:
  void Draw(const DrawList& list, GLuint framebuffer);
  void DrawBatch(const DrawList& list, const DrawList::Batch& batch);
  GlProgram& ProgramFor(const DrawList::State& state);

  GlCompiler m_compiler;  // first, since the programs use it
  GlVertexArray m_layout;
  GlBuffer m_vertices, m_indices;
  GlProgram m_solid, m_sprite, m_brightened, m_blurred, m_lit;
  GlTextures m_textures;
  GlEffects m_effects;
  int m_quietFrames = 0, m_settlings = 0;
};

}  // namespace hm
