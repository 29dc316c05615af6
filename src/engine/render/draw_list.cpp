/*
 * Gathers a frame as vertices in screen pixels and joins neighbours of equal state into batches.
 * AddQuad and AddTriangles project their corners, give up what is invisible, outside the clip or
 * waiting for its texture, and leave the rest to Commit, which extends the last batch or opens
 * another. Begin has to come before all adding, and End after it, to stamp the textures. On the
 * way the list notes the textures it lacks or has too coarse, and forgets the drawing so far once
 * an opaque quad covers the screen.
 */
#include "engine/render/draw_list.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <glm/ext/matrix_float2x2.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace hm {
namespace {

using Vertex = DrawList::Vertex;

// Corners go anticlockwise from the bottom left.
constexpr uint16_t kQuadIndices[] = {0, 1, 2, 0, 2, 3};

// NOLINTNEXTLINE(bugprone-incorrect-roundings): the clamped value is never negative, so a half rounds it.
uint8_t ToByte(float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); }

// Additive colours get alpha 0, so that the same mix as for Alpha adds them without dimming what
// lies beneath. Color (1, 0.5, 0, 0.5) becomes 128, 64, 0 with alpha 128, or with 0 when additive.
Pixel Premultiplied(Color color, Blend blend) {
  const float alpha = Clamp01(color.a);
  return {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha),
          ToByte(blend == Blend::Additive ? 0 : alpha)};
}

Vec4 Project(const Mat4& transform, Vec2 point) {
  return transform[0] * point.x + transform[1] * point.y + transform[3];
}

// The part of `rect` that shows the coordinates `part`, when all of it shows `uv`.
Rect PartOf(const Rect& rect, const Rect& uv, const Rect& part) {
  const Vec2 scale = rect.Size() / uv.Size();
  // Coordinates run down and the rect runs up, so a cut at the top of the picture comes off max.y:
  // on a rect from 0 to 100, showing 0.2 to 1 of a uv from 0 to 1 leaves 0 to 80.
  const Vec2 fromMin = (part.min - uv.min) * scale, fromMax = (uv.max - part.max) * scale;
  return {{rect.min.x + fromMin.x, rect.min.y + fromMax.y}, {rect.max.x - fromMax.x, rect.max.y - fromMin.y}};
}

// The coordinates `uv` of a picture that takes `area` of its texture.
Rect OnPage(const Rect& area, const Rect& uv) {
  if (area == kWholeTexture) return uv;
  return {area.min + uv.min * area.Size(), area.min + uv.max * area.Size()};
}

// Whether an upright quad reaches the centre of every pixel of the screen.
bool Covers(std::span<const Vertex, 4> quad, Vec2 screen) {
  const Vec4 &a = quad[0].position, &b = quad[1].position, &c = quad[2].position;
  // Three corners are enough while w is 1, as opposite sides then stay parallel. Pixel centres lie
  // at halves, so an edge less than 0.4 inside the screen misses none.
  if (a.w != 1 || c.w != 1 || std::abs(a.z) > 1 || a.y != b.y || b.x != c.x) return false;
  constexpr float kSlack = 0.4f;
  return std::min(a.x, c.x) < kSlack && std::max(a.x, c.x) > screen.x - kSlack &&
         std::min(a.y, c.y) < kSlack && std::max(a.y, c.y) > screen.y - kSlack;
}

float Area(Vec2 a, Vec2 b, Vec2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)); }

bool IsMinified(const Texture& texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  if (texture.PixelFormat() == Texture::Format::Coverage) return false;
  const bool inPerspective = a.position.w != 1;
  const IVec2 size = texture.IsReady() ? texture.StoredSize() : texture.Size();
  const float texels = Area(a.uv, b.uv, c.uv) * size.x * size.y;
  // Half size is 4 texels a pixel and does not count yet: 200x200 texels on 98x98 pixels make 4.16
  // and do.
  return inPerspective || texels > 4.1f * Area(a.position, b.position, c.position);
}

// How many screen pixels one of the picture's own pixels covers at most, along any direction: the larger
// singular value of the map from its pixels to the screen's.
float Magnification(const Texture& texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  if (a.position.w != 1 || b.position.w != 1 || c.position.w != 1)
    return std::numeric_limits<float>::infinity();
  const Vec2 size(texture.Size());
  const glm::mat2 texels((b.uv - a.uv) * size, (c.uv - a.uv) * size);
  const glm::mat2 screen(Vec2(b.position - a.position), Vec2(c.position - a.position));
  // A triangle without area in the picture has no inverse map.
  if (std::abs(glm::determinant(texels)) < 1e-6f) return 0;
  const glm::mat2 map = screen * glm::inverse(texels);
  const float squares = glm::dot(map[0], map[0]) + glm::dot(map[1], map[1]);
  const float product = glm::determinant(map);
  // For a stretch by 3 and 2, squares is 13 and product 6, so the root of (13 + 5) / 2 gives 3.
  // Rounding could make the inner difference negative, hence the max.
  return std::sqrt((squares + std::sqrt(std::max(0.0f, squares * squares - 4 * product * product))) / 2);
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void DrawList::Begin(IVec2 screenSize) {
  m_screenSize = screenSize;
  m_transform = Mat4(1);
  m_clips.assign(1, Screen());
  m_lightings.clear();
  DropHidden();
  // DropHidden has just set it, so this has to stay after the call.
  m_coversScreen = false;
}

void DrawList::End() {
  for (Batch& batch : m_batches) {
    if (batch.state.texture) batch.textureStamp = batch.state.texture->Stamp();
  }
}

void DrawList::AddQuad(TexturePart picture, const Rect& rect, Color color, const Rect& pictureUv,
                       const Material& material) {
  color = color * material.tint;
  const Pixel pixel = Premultiplied(color, material.blend);
  // Tests all four bytes, as an additive colour has alpha 0 even when it shows. Leaving here also
  // keeps an invisible picture from being awaited.
  if (pixel == Pixel{}) return;

  Texture* texture = picture.texture;
  const Rect uv = texture ? OnPage(texture->UvOf(picture.region), pictureUv) : pictureUv;
  Rect shown = rect, part = uv;
  // Cuts the quad down to the visible part of the picture. An empty uv is spared because PartOf
  // divides by its size.
  if (texture && !uv.Empty() && material.program != Program::Blur) {
    part = uv.Intersection(texture->VisibleBounds(picture.region));
    if (part.Empty()) return;
    shown = PartOf(rect, uv, part);
  }
  const Vertex quad[] = {
      {Project(m_transform, shown.min), {part.min.x, part.max.y}, pixel},
      {Project(m_transform, {shown.max.x, shown.min.y}), part.max, pixel},
      {Project(m_transform, shown.max), {part.max.x, part.min.y}, pixel},
      {Project(m_transform, {shown.min.x, shown.max.y}), part.min, pixel},
  };
  // The clip goes first, so that a texture off the screen is not asked for.
  if (IsOutsideClip(quad) || MustAwait(texture, color.a, quad, kQuadIndices)) return;

  const bool opaque =
      pixel.a == 255 && material.blend == Blend::Alpha && (!texture || texture->IsOpaque(picture.region));
  // Must precede the insertion, because it empties m_vertices too.
  if (opaque && Clip() == Screen() && Covers(quad, m_screenSize)) DropHidden();
  m_vertices.insert(m_vertices.end(), std::begin(quad), std::end(quad));
  Commit(StateFor(texture, material, opaque), picture.region, m_vertices.size() - 4, kQuadIndices);
}

void DrawList::AddTriangles(TexturePart picture, std::span<const MeshVertex> vertices,
                            std::span<const uint16_t> indices, Color color, const Material& material) {
  color = color * material.tint;
  if (indices.size() < 3 || ToByte(color.a) == 0) return;

  Texture* texture = picture.texture;
  const Rect area = texture ? texture->UvOf(picture.region) : kWholeTexture;
  const size_t first = m_vertices.size();
  for (const MeshVertex& vertex : vertices) {
    m_vertices.push_back({Project(m_transform, vertex.position), area.min + vertex.uv * area.Size(),
                          Premultiplied(vertex.color * color, material.blend)});
  }
  // Judged on the vertices already appended, which are taken back if nothing is drawn. With no
  // vertices IsOutsideClip is true, so vertices[0] is not read.
  if (IsOutsideClip(std::span(m_vertices).subspan(first)) ||
      MustAwait(texture, color.a * vertices[0].color.a, std::span(m_vertices).subspan(first), indices)) {
    m_vertices.resize(first);
  } else {
    Commit(StateFor(texture, material, false), picture.region, first, indices);
  }
}

void DrawList::AddFill(Color color) {
  // Screen() is in pixels already, so the fill must bypass the current transform; the clip still
  // applies.
  const Mat4 transform = std::exchange(m_transform, Mat4(1));
  AddQuad(nullptr, Screen(), color);
  m_transform = transform;
}

void DrawList::AddEffect(const ScreenEffect& effect) {
  const float strongest =
      std::max({effect.blur, effect.edgeBlur, effect.vignette, effect.chromaticAberration});
  // A batch without indices. Strengths below half a byte step, about 0.002, are left out.
  if (ToByte(strongest) > 0) m_batches.push_back({.effect = effect});
}

bool DrawList::operator==(const DrawList& other) const {
  static_assert(sizeof(Vertex) == sizeof(Vec4) + sizeof(Vec2) + sizeof(Pixel), "padding would be compared");
  return m_screenSize == other.m_screenSize && m_batches == other.m_batches &&
         m_lightings == other.m_lightings && SameBytes(m_vertices, other.m_vertices) &&
         SameBytes(m_indices, other.m_indices);
}

DrawList::State DrawList::StateFor(Texture* texture, const Material& material, bool opaque) const {
  // Lit draws take the newest lighting; the others get -1, so that a new lighting does not split
  // their batches.
  const bool lit = material.program == Program::Lit;
  return {.texture = texture,
          .mix = opaque                              ? State::Mix::Replace
                 : material.blend == Blend::Multiply ? State::Mix::Multiply
                                                     : State::Mix::Over,
          .program = material.program,
          .light = material.light,
          .blurAmount = material.blurAmount,
          .lighting = lit ? static_cast<int>(m_lightings.size()) - 1 : -1,
          .clip = Clip()};
}

bool DrawList::IsOutsideClip(std::span<const Vertex> vertices) const {
  // What reaches less than this into the clip covers no pixel's centre there, and a picture laid edge to edge
  // with the screen may reach that far by rounding alone.
  constexpr float kSlack = 1.0f / 64;
  const Rect clip{Clip().min + kSlack, Clip().max - kSlack};
  unsigned beyondAll = ~0u;
  for (const Vertex& vertex : vertices) {
    const Vec4& p = vertex.position;
    // One bit for each side; a bit that survives means that all corners lie beyond that same side.
    // On a clip from 0, x of -50 and -10 keep the left bit, -50 and 10 lose it. The edges are
    // multiplied by w because dividing would fail where w is 0.
    beyondAll &= (p.x <= clip.min.x * p.w) | (p.x >= clip.max.x * p.w) << 1 | (p.y <= clip.min.y * p.w) << 2 |
                 (p.y >= clip.max.y * p.w) << 3 | (p.z < -p.w) << 4;
    if (!beyondAll) return clip.Empty();
  }
  return true;
}

bool DrawList::MustAwait(Texture* texture, float alpha, std::span<const Vertex> vertices,
                         std::span<const uint16_t> indices) {
  if (!texture || texture->IsReady()) return false;
  // So that it is decoded with what it is shown with, and to the size it is shown at.
  const Vertex &a = vertices[indices[0]], &b = vertices[indices[1]], &c = vertices[indices[2]];
  if (IsMinified(*texture, a, b, c)) texture->ShownSmall();
  texture->ShownAt(Magnification(*texture, a, b, c));
  if (!std::ranges::count(m_awaited, texture)) m_awaited.push_back(texture);
  // A picture that is only beginning to fade in can join a few frames late.
  constexpr float kFaint = 0.4f;
  m_hasVisibleGap |= alpha > kFaint;
  return true;
}

// Keeps m_lightings, since later batches refer to them by index. Textures awaited only by hidden
// shapes are forgotten as well.
void DrawList::DropHidden() {
  m_awaited.clear();
  m_coarse.clear();
  m_hasVisibleGap = false;
  m_vertices.clear();
  m_indices.clear();
  m_batches.clear();
  m_coversScreen = true;
}

void DrawList::Commit(State state, int region, size_t firstVertex, std::span<const uint16_t> indices) {
  // An effect has no indices, so nothing joins it and what follows is drawn after it.
  const bool continues = !m_batches.empty() && m_batches.back().indexCount > 0;
  const int lastRegion = std::exchange(m_lastRegion, region);
  if (state.texture) {
    const Vertex* added = &m_vertices[firstVertex];
    state.minified = IsMinified(*state.texture, added[indices[0]], added[indices[1]], added[indices[2]]);
    if (continues && region == lastRegion) {
      State same = state;
      same.minified = m_batches.back().state.minified;
      // Pieces of one picture at different scales could differ in minified alone and split the
      // batch; then they follow the batch.
      if (same == m_batches.back().state) state = same;
    }
    if (state.minified) state.texture->ShownSmall();
    state.texture->ShownAt(
        Magnification(*state.texture, added[indices[0]], added[indices[1]], added[indices[2]]));
    if (state.texture->WantsSharper() && !std::ranges::count(m_coarse, state.texture))
      m_coarse.push_back(state.texture);
  }
  if (!continues || m_batches.back().state != state) {
    m_batches.push_back({.state = state, .firstIndex = static_cast<uint32_t>(m_indices.size())});
  }
  Batch& batch = m_batches.back();
  batch.indexCount += indices.size();
  // Indices count from the shape's own first vertex and are shifted to the list's.
  for (const uint16_t index : indices) m_indices.push_back(firstVertex + index);
}

}  // namespace hm
