// A pair of shaders, compiled when first used: most scenes need few of them, and start-up none of the rest.
#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace hm {

// What the programs of one renderer have asked of the shader compiler of its context.
class GlCompiler {
 public:
  // Frees what the compiler keeps for the next program, a software rasteriser's built-in functions among it
  // (about 6 MB), if a program was compiled since the last time. Compiling a program after it costs some 9 ms
  // more, once, so it is for when the drawing has settled. Says whether there was something to free.
  bool Release();
  // Whether a program was compiled since the last call.
  bool CompiledSinceAsked() { return std::exchange(m_compiled, false); }
  void OnCompiled() { m_held = m_compiled = true; }

 private:
  bool m_held = false, m_compiled = false;
};

class GlProgram {
 public:
  // Both are GLSL ES 3.00 without the version and precision lines. `compiler` must outlive this.
  GlProgram(GlCompiler& compiler, const char* vertexSource, const char* fragmentSource)
      : m_compiler(compiler), m_vertexSource(vertexSource), m_fragmentSource(fragmentSource) {}
  ~GlProgram() { glDeleteProgram(m_name); }
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use();
  GLint operator[](const char* uniform) const { return glGetUniformLocation(m_name, uniform); }

 private:
  // The shader, which goes when it is detached.
  GLuint Attach(GLenum stage, const char* source);

  GlCompiler& m_compiler;
  const char* m_vertexSource;
  const char* m_fragmentSource;
  GLuint m_name = 0;
};

}  // namespace hm
