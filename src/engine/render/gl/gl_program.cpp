#include "engine/render/gl/gl_program.h"

#include "engine/core/log.h"

namespace hm {

bool GlCompiler::Release() {
  if (!std::exchange(m_held, false)) return false;
  glReleaseShaderCompiler();
  return true;
}

void GlProgram::Use() {
  if (!m_name) {
    m_compiler.OnCompiled();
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
