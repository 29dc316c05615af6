// The yardstick of scripts/bench: SDL and OpenGL ES alone, blending one picture over the whole window five
// times a frame. It prints what a frame and the process cost.

#include <cstdio>
#include <numeric>
#include <vector>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "meters.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kQuads = 5, kFrames = 90;

// Makes the window's rectangle from the vertex number alone, so no vertex buffer has to be bound.
// Numbers 0 to 3 give uv (0,0), (1,0), (0,1) and (1,1), and uv * 2 - 1 spreads them to the corners
// from (-1,-1) to (1,1), in the order a triangle strip needs.
constexpr char kVertex[] = R"(#version 300 es
out vec2 uv;
void main() {
  uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(uv * 2.0 - 1.0, 0, 1);
})";

constexpr char kFragment[] = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv); })";

void Attach(GLuint program, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
}

void Prepare() {
  const GLuint program = glCreateProgram();
  Attach(program, GL_VERTEX_SHADER, kVertex);
  Attach(program, GL_FRAGMENT_SHADER, kFragment);
  glLinkProgram(program);
  glUseProgram(program);

  std::vector<uint32_t> pixels(kWidth * kHeight);
  // Each pixel gets a different number. On a little-endian machine the top byte is alpha, and
  // 921,600 pixels count only up to 0x800E0FFF, so alpha stays at 0x80, about half opaque, and
  // every layer has to be blended.
  std::iota(pixels.begin(), pixels.end(), 0x80000000);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Only level 0 is uploaded, and the default filter wants mipmaps: without this line the texture
  // would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void DrawFrame(SDL_Window* window) {
  SDL_PumpEvents();
  glClear(GL_COLOR_BUFFER_BIT);
  for (int quad = 0; quad < kQuads; ++quad) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  SDL_GL_SwapWindow(window);
}

}  // namespace

int main() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* const window = SDL_CreateWindow("Quads", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) {
    std::fprintf(stderr, "bare_quads: %s\n", SDL_GetError());
    return 1;
  }
  Prepare();
  // One frame goes before the clock starts, so that the average leaves out what only a first draw
  // costs.
  DrawFrame(window);

  const double start = hm::ProcessCpuMs();
  for (int frame = 0; frame < kFrames; ++frame) DrawFrame(window);
  std::printf("bare.frame_cpu_ms\t%f\nbare.peak_MB\t%f\n", (hm::ProcessCpuMs() - start) / kFrames,
              hm::PeakMegabytes());
  SDL_Quit();
}
