/*
 * Turns a DrawList into OpenGL calls. Draw has the textures uploaded, sends all vertices and
 * indices at once, then goes through the batches in order, since each may blend with or rework
 * what lies below it. The constructor binds the vertex array and both buffers for good, and Draw
 * fills whatever is bound, so other code must leave those bindings alone. EndFrame runs apart from
 * drawing and counts the frames without new work.
 */
#include "engine/render/gl/gl_renderer.h"

#include <cstddef>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace hm {
namespace {

using Mix = DrawList::State::Mix;

// `pixel` is 2 divided by the screen size: on a screen 1920 wide, x = 960 with w = 1 gives 960 * 2
// / 1920 - 1 = 0, the centre. Taking away w instead of 1 keeps this true after the division by w.
// Only the lit program reads `world`, so only lit batches set screenToWorld.
constexpr char kVertex[] = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform vec2 pixel;
uniform mat4 screenToWorld;
out vec2 uv;
out vec4 color;
out vec3 world;
void main() {
  uv = vertexUv;
  color = vertexColor;
  world = (screenToWorld * position).xyz;
  gl_Position = vec4(position.xy * pixel - position.w, position.zw);
})";

// A software rasteriser pays for every instruction at every pixel, so the common cases have their own
// programs.
constexpr char kSolidFragment[] = R"(
in vec4 color;
out vec4 result;
void main() { result = color; })";

constexpr char kSpriteFragment[] = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() { result = texture(picture, uv) * color; })";

// The light leaves alpha alone, so a brighter picture hides no more of what is behind it.
constexpr char kBrightenedFragment[] = R"(
uniform sampler2D picture;
uniform float light;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() { result = texture(picture, uv) * color * vec4(vec3(light), 1); })";

// The weights are 1, 2, 1 along each axis, so the centre counts 4, a corner 1, and all nine add up
// to 16. blurAmount is a distance in texture coordinates, not in texels.
constexpr char kBlurredFragment[] = R"(
uniform sampler2D picture;
uniform float light, blurAmount;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() {
  vec4 sum = vec4(0);
  for (float y = -1.0; y <= 1.0; ++y)
    for (float x = -1.0; x <= 1.0; ++x)
      sum += texture(picture, uv + vec2(x, y) * blurAmount) * (2.0 - abs(x)) * (2.0 - abs(y));
  result = sum / 16.0 * color * vec4(vec3(light), 1);
})";

// Surfaces are flat and lit on either side, so the normal comes from the position's slope.
constexpr char kLitFragment[] = R"(
uniform sampler2D picture;
uniform float light;
uniform bool textured;
uniform vec3 ambient;
uniform int lampCount;
uniform vec4 lamps[12];
in vec2 uv;
in vec4 color;
in vec3 world;
out vec4 result;
void main() {
  vec3 normal = normalize(cross(dFdx(world), dFdy(world)));
  vec3 received = ambient;
  for (int i = 0; i < lampCount * 3; i += 3) {
    vec3 ray = world - lamps[i].xyz;
    float reach = max(0.0, 1.0 - dot(ray, ray) / (lamps[i].w * lamps[i].w));
    ray = normalize(ray);
    float cone = smoothstep(lamps[i + 1].w, mix(lamps[i + 1].w, 1.0, 0.6), dot(ray, lamps[i + 1].xyz));
    received += lamps[i + 2].rgb * reach * reach * cone * (0.35 + 0.65 * abs(dot(ray, normal)));
  }
  result = (textured ? texture(picture, uv) : vec4(1)) * color * vec4(received * light, 1);
})";

const void* Offset(size_t bytes) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes an offset into the bound buffer as a pointer.
  return reinterpret_cast<const void*>(bytes);
}

// Colours arrive multiplied by their alpha, hence GL_ONE. Multiply gives source * below + below *
// (1 - alpha): over 0.8, an opaque 0.5 leaves 0.4, and the same at half alpha, stored as 0.25,
// leaves 0.6, halfway to no change.
void SetMix(Mix mix) {
  if (mix == Mix::Replace) return glDisable(GL_BLEND);
  glEnable(GL_BLEND);
  glBlendFunc(mix == Mix::Multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Adding a half before the cut to whole numbers rounds to the nearest pixel. Both edges are
// rounded before the size is taken, so clips that share an edge meet without a gap or an overlap.
void SetClip(const Rect& clip) {
  const IVec2 min = clip.min + 0.5f, max = clip.max + 0.5f;
  glEnable(GL_SCISSOR_TEST);
  glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
}

// Sends the lamps as one flat array of three vectors each, which the shader reads at i, i + 1 and
// i + 2, so the order of the fields in Lamp matters. The program must be in use already.
void SetLighting(const GlProgram& program, const Lighting& lighting) {
  static_assert(sizeof lighting.lamps == 12 * sizeof(Vec4), "the shader has room for twelve vectors");
  glUniformMatrix4fv(program["screenToWorld"], 1, GL_FALSE, &lighting.screenToWorld[0].x);
  glUniform3fv(program["ambient"], 1, &lighting.ambient.x);
  glUniform1i(program["lampCount"], lighting.lampCount);
  glUniform4fv(program["lamps"], 12, &lighting.lamps[0].positionAndRange.x);
}

}  // namespace

GlRenderer::GlRenderer()
    : m_solid(m_compiler, kVertex, kSolidFragment),
      m_sprite(m_compiler, kVertex, kSpriteFragment),
      m_brightened(m_compiler, kVertex, kBrightenedFragment),
      m_blurred(m_compiler, kVertex, kBlurredFragment),
      m_lit(m_compiler, kVertex, kLitFragment),
      m_effects(m_compiler) {
  using Vertex = DrawList::Vertex;
  // The vertex array records the index buffer, and each attribute records the vertex buffer bound
  // when it is described, so the array comes first and the attributes last.
  glBindVertexArray(m_layout);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  for (const GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
  glDisable(GL_DITHER);
  glClearColor(0, 0, 0, 1);
}

Bitmap GlRenderer::DrawToBitmap(const DrawList& list) {
  const IVec2 size = list.ScreenSize();
  GlTarget target;
  target.Bind(size);
  Draw(list, target.Framebuffer());

  Bitmap bitmap(size);
  // Four bytes to a pixel fill the default row alignment of four exactly, so rows arrive without
  // padding at any width.
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
  // OpenGL returns the bottom row first. Of five rows, 0 and 4 change places, then 1 and 3, and
  // row 2 stays.
  for (int y = 0; y < size.y / 2; ++y) {
    std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + size.x, &bitmap.At(0, size.y - 1 - y));
  }
  return bitmap;
}

void GlRenderer::Draw(const DrawList& list, GLuint framebuffer) {
  // Must come before the batches, since binding a texture there expects its copy to exist.
  m_textures.Prepare(list);
  glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size_bytes(), list.Indices().data(), GL_STREAM_DRAW);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, list.ScreenSize().x, list.ScreenSize().y);
  if (!list.CoversScreen()) glClear(GL_COLOR_BUFFER_BIT);
  for (const DrawList::Batch& batch : list.Batches()) {
    // An effect works on everything drawn so far. It changes the program, blending and textures,
    // which is why DrawBatch sets them afresh for each batch.
    if (batch.indexCount == 0) {
      m_effects.Apply(batch.effect, framebuffer, list.ScreenSize());
      continue;
    }
    const bool clipped = batch.state.clip != Rect{{0, 0}, list.ScreenSize()};
    if (clipped) SetClip(batch.state.clip);
    DrawBatch(list, batch);
    // Left on, the scissor would also cut a later effect, a batch that fills the screen, or the
    // next frame's clear.
    if (clipped) glDisable(GL_SCISSOR_TEST);
  }
}

void GlRenderer::EndFrame() {
  // Both are asked, so that neither is left over for the next frame.
  const bool compiled = m_compiler.CompiledSinceAsked(), uploaded = m_textures.UploadedSinceAsked();
  // The count runs on past the limit and is compared for equality, so a long quiet stretch settles
  // once, at its 90th frame, and only new work makes another settling possible.
  m_quietFrames = compiled || uploaded ? 0 : m_quietFrames + 1;
  if (m_quietFrames != kSettlingFrames) return;
  ++m_settlings;
  m_compiler.Release();
#ifdef __GLIBC__
  // Decoded pictures and their files are freed on the decoding threads, in the middle of their arenas, where
  // malloc would keep them.
  malloc_trim(0);
#endif
}

void GlRenderer::DrawBatch(const DrawList& list, const DrawList::Batch& batch) {
  const DrawList::State& state = batch.state;
  GlProgram& program = ProgramFor(state);
  program.Use();
  // Uniforms belong to the program in use, so Use comes first. A name that a program lacks has the
  // location -1, which OpenGL ignores, so light and blurAmount can be set for all of them.
  glUniform2f(program["pixel"], 2.0f / list.ScreenSize().x, 2.0f / list.ScreenSize().y);
  glUniform1f(program["light"], state.light);
  glUniform1f(program["blurAmount"], state.blurAmount);
  if (state.lighting >= 0) {
    // The lit program serves batches with and without a picture, so it has to be told; the others
    // are chosen by that in ProgramFor.
    glUniform1i(program["textured"], state.texture != nullptr);
    SetLighting(program, list.Lightings()[state.lighting]);
  }
  if (state.texture) m_textures.Bind(*state.texture, state.minified);
  SetMix(state.mix);
  // The offset is in bytes: a batch that starts at index 300 starts at byte 1200.
  glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                 Offset(batch.firstIndex * sizeof(uint32_t)));
}

// The order decides: a lit batch takes m_lit even if it asks for a blur, and one without a texture
// never reaches the programs that sample one. m_blurred applies the light itself, so only the
// plain sprite has a brightened twin.
GlProgram& GlRenderer::ProgramFor(const DrawList::State& state) {
  if (state.lighting >= 0) return m_lit;
  if (!state.texture) return m_solid;
  if (state.program == Program::Blur) return m_blurred;
  return state.light == 1 ? m_sprite : m_brightened;
}

}  // namespace hm
