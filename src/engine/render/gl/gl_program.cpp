#include "engine/render/gl/gl_program.h"

#include <utility>

#include "engine/core/log.h"

namespace hm {
namespace {

// Programs are compiled and used on the thread of the renderer's context alone.
bool s_compilerHeld = false, s_compiled = false;

}  // namespace

bool GlProgram::ReleaseCompiler() {
  if (!std::exchange(s_compilerHeld, false)) return false;
  glReleaseShaderCompiler();
  return true;
}

bool GlProgram::CompiledSinceAsked() { return std::exchange(s_compiled, false); }

void GlProgram::Use() {
  if (!m_name) {
    s_compilerHeld = s_compiled = true;
    m_name = glCreateProgram();
    const GLuint vertex = Attach(GL_VERTEX_SHADER, m_vertexSource);
    const GLuint fragment = Attach(GL_FRAGMENT_SHADER, m_fragmentSource);
    glLinkProgram(m_name);
    // A linked program needs its shaders no more, and a driver may keep what it compiled of each for as long
    // as they are attached.
    for (const GLuint shader : {vertex, fragment}) glDetachShader(m_name, shader);
  }
  glUseProgram(m_name);
}

GLuint GlProgram::Attach(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  const char* pieces[] = {"#version 300 es\nprecision highp float;\n", source};
  glShaderSource(shader, 2, pieces, nullptr);
  glCompileShader(shader);

  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char reason[512] = {};
    glGetShaderInfoLog(shader, sizeof reason, nullptr, reason);
    LogError("A shader does not compile: {}", reason);
  }
  glAttachShader(m_name, shader);
  glDeleteShader(shader);  // it goes when it is detached
  return shader;
}

}  // namespace hm
