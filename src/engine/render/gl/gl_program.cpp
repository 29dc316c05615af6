#include "engine/render/gl/gl_program.h"

#include "engine/core/log.h"

namespace hm {

void GlProgram::Use() {
  if (!m_name) {
    m_name = glCreateProgram();
    Attach(GL_VERTEX_SHADER, m_vertexSource);
    Attach(GL_FRAGMENT_SHADER, m_fragmentSource);
    glLinkProgram(m_name);
  }
  glUseProgram(m_name);
}

void GlProgram::Attach(GLenum stage, const char* source) {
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
  glDeleteShader(shader);  // it goes with the program
}

}  // namespace hm
