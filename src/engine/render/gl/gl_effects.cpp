/*
 * Reworks a picture that is already drawn by copying it into textures and drawing one large
 * triangle back over it. Apply blits the framebuffer into m_sharp, Soften shrinks that and blurs
 * it back and forth between m_soft and m_between, and the composite program mixes sharp with soft.
 * The vignette needs no copy and is blended on top. The scissor test must be off, since it would
 * cut the blits and the triangles, and texture unit 0 must be active on entry.
 */
#include "engine/render/gl/gl_effects.h"

namespace hm {
namespace {

// One triangle that holds the screen, made without vertices.
constexpr char kScreenVertex[] = R"(
out vec2 uv;
void main() {
  uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
  gl_Position = vec4(uv * 2.0 - 1.0, 0, 1);
})";

// A nine-texel Gaussian along one axis, in five filtered reads.
constexpr char kBlurFragment[] = R"(
uniform sampler2D picture;
uniform vec2 stride;
in vec2 uv;
out vec4 result;
vec4 pair(float away) { return texture(picture, uv + stride * away) + texture(picture, uv - stride * away); }
void main() { result = texture(picture, uv) * 0.227027 + pair(1.384615) * 0.316216 + pair(3.230769) * 0.070270; })";

constexpr char kCompositeFragment[] = R"(
uniform sampler2D sharp, soft;
uniform float blur, edgeBlur, aberration;
in vec2 uv;
out vec4 result;
void main() {
  vec2 outward = uv * 2.0 - 1.0;
  float edge = dot(outward, outward);
  vec2 split = outward * edge * aberration * 0.012;
  vec3 color = vec3(texture(sharp, uv - split).r, texture(sharp, uv).g, texture(sharp, uv + split).b);
  result = vec4(mix(color, texture(soft, uv).rgb, min(1.0, blur + edgeBlur * edge * 2.0)), 1);
})";

// The dark closes in from the corners, and meets at the centre when the strength is 1.
constexpr char kVignetteFragment[] = R"(
uniform float strength;
in vec2 uv;
out vec4 result;
void main() {
  vec2 outward = uv * 2.0 - 1.0;
  float closing = strength / max(1.0 - strength, 1e-4);
  result = vec4(0, 0, 0, 1.0 - exp(-closing * (dot(outward, outward) * 1.3 + strength * 0.05)));
})";

void DrawScreen() { glDrawArrays(GL_TRIANGLES, 0, 3); }

// Bind directs reading as well as drawing to `to`, so the source has to be bound after it.
void CopyScaled(GLuint from, IVec2 fromSize, GlTarget& to, IVec2 toSize) {
  to.Bind(toSize);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

}  // namespace

GlEffects::GlEffects(GlCompiler& compiler)
    : m_blur(compiler, kScreenVertex, kBlurFragment),
      m_composite(compiler, kScreenVertex, kCompositeFragment),
      m_vignette(compiler, kScreenVertex, kVignetteFragment) {}

void GlEffects::Apply(const ScreenEffect& effect, GLuint framebuffer, IVec2 size) {
  glDisable(GL_BLEND);
  const bool blurs = effect.blur > 0 || effect.edgeBlur > 0;
  if (blurs || effect.chromaticAberration > 0) {
    CopyScaled(framebuffer, size, m_sharp, size);
    if (blurs) Soften(effect, size);

    // The copies and blur passes leave their own targets and viewport set. This restores reading
    // too, which a later glReadPixels relies on.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    m_composite.Use();
    glUniform1i(m_composite["soft"], 1);
    glUniform1f(m_composite["blur"], effect.blur);
    glUniform1f(m_composite["edgeBlur"], effect.edgeBlur);
    glUniform1f(m_composite["aberration"], effect.chromaticAberration);
    glActiveTexture(GL_TEXTURE1);
    // Without a blur m_soft may be empty or stale, so m_sharp stands in; its weight in the mix is
    // 0 then.
    glBindTexture(GL_TEXTURE_2D, (blurs ? m_soft : m_sharp).Picture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_sharp.Picture());
    DrawScreen();
  }
  if (effect.vignette > 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_vignette.Use();
    glUniform1f(m_vignette["strength"], Clamp01(effect.vignette));
    DrawScreen();
  }
}

void GlEffects::Soften(const ScreenEffect& effect, IVec2 size) {
  // A fixed height makes the blur look alike at every resolution, and cheap.
  constexpr int kHeight = 180;
  // 1920 by 1080 becomes 320 by 180, by way of 640 by 360. In a single step the linear filter
  // would skip most of the pixels, and fine detail would flicker.
  const IVec2 small{std::max(1, size.x * kHeight / size.y), kHeight};
  CopyScaled(m_sharp.Framebuffer(), size, m_half, small * 2);
  CopyScaled(m_half.Framebuffer(), small * 2, m_soft, small);

  m_blur.Use();
  const auto pass = [&](const GlTarget& from, GlTarget& to, Vec2 stride) {
    to.Bind(small);
    glBindTexture(GL_TEXTURE_2D, from.Picture());
    glUniform2f(m_blur["stride"], stride.x / small.x, stride.y / small.y);
    DrawScreen();
  };
  const float reach = Lerp(0.3f, 1.6f, effect.blurSpread);
  // Each round ends in m_soft, as a texture cannot be read while it is drawn into. The narrow
  // round smooths what the wider one would step over.
  for (const float stride : {reach * 0.5f, reach}) {
    pass(m_soft, m_between, {stride, 0});
    pass(m_between, m_soft, {0, stride});
  }
}

}  // namespace hm
