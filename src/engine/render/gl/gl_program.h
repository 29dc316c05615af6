// A pair of shaders, compiled when first used: most scenes need few of them, and start-up none of the rest.
#pragma once

#include <GLES3/gl3.h>

namespace hm {

class GlProgram {
 public:
  // Both are GLSL ES 3.00 without the version and precision lines.
  GlProgram(const char* vertexSource, const char* fragmentSource)
      : m_vertexSource(vertexSource), m_fragmentSource(fragmentSource) {}
  ~GlProgram() { glDeleteProgram(m_name); }
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use();
  GLint operator[](const char* uniform) const { return glGetUniformLocation(m_name, uniform); }

  // Frees what the compiler keeps for the next program, a software rasteriser's built-in functions among it
  // (about 6 MB), if a program was compiled since the last time. Compiling a program after it costs some 9 ms
  // more, once, so it is for when the drawing has settled. Says whether there was something to free.
  static bool ReleaseCompiler();
  // Whether a program was compiled since the last call.
  static bool CompiledSinceAsked();

 private:
  // The shader, which goes when it is detached.
  GLuint Attach(GLenum stage, const char* source);

  const char* m_vertexSource;
  const char* m_fragmentSource;
  GLuint m_name = 0;
};

}  // namespace hm
