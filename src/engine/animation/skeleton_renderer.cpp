/*
 * Owns a posed skeleton and sends its slots to a draw list in their stored order. A rig arrives
 * either directly or by an address that is loaded on the first request, and both ways lead through
 * a reset that builds the skeleton and applies the remembered skin. Drawing reuses one mesh for
 * every piece.
 */
#include "engine/animation/skeleton_renderer.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

// Parts are blended one by one, so in a translucent rig they show through each other. A rig that turns into
// a silhouette before it turns translucent hides most of that.
Color ThroughDark(Color color) {
  // Alpha 0.625 gives half the light and stays opaque; 0.25 is solid black; 0.125 is black at half
  // opacity.
  constexpr float kSolidFrom = 0.25f;
  const float light = Clamp01((color.a - kSolidFrom) / (1 - kSolidFrom));
  return {color.r * light, color.g * light, color.b * light, Clamp01(color.a / kSolidFrom)};
}

}  // namespace

HM_COMPONENT(SkeletonRenderer);

void SkeletonRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("rig", m_address);
  fields("skin", m_skin);
  fields("color", m_color);
  fields("fadesThroughDark", m_fadesThroughDark);
}

void SkeletonRenderer::Draw(DrawList& list) {
  if (m_seenByCameras) DrawSkeleton(list, kWhite);
}

void SkeletonRenderer::DrawSkeleton(DrawList& list, Color tint) {
  if (!m_skeleton) return;
  // Runs before any slot is read, so a subclass can still change the pose.
  BeforeDraw();
  const Color color = (m_fadesThroughDark ? ThroughDark(m_color) : m_color) * tint;
  for (size_t slot = 0; slot < m_skeleton->Slots().size(); ++slot) {
    for (size_t piece = 0; m_mesh.Build(*m_skeleton, slot, piece); ++piece) {
      const AtlasPage& page = m_rig->pages[m_mesh.page];
      Material material = GetMaterial();
      if (m_mesh.additive) material.blend = Blend::Additive;
      // Only the default sprite program gives way to the page's; any other choice of the renderer
      // stays.
      if (material.program == Program::Sprite) material.program = page.material.program;
      list.AddTriangles(page.texture.get(), m_mesh.vertices, m_mesh.triangles,
                        m_mesh.color * page.material.tint * color, material);
    }
  }
}

void SkeletonRenderer::SetRig(std::shared_ptr<const SkeletonDataAsset> rig) {
  // Must be cleared before Reset, which calls Rig: a pending address there would load and reset
  // again without end. It also means a failed load is not repeated.
  m_address.clear();
  m_rig = std::move(rig);
  Reset();
}

const std::shared_ptr<const SkeletonDataAsset>& SkeletonRenderer::Rig() {
  if (!m_address.empty()) SetRig(SkeletonDataAsset::Load(engine().assets(), m_address));
  return m_rig;
}

void SkeletonRenderer::Reset() {
  m_skeleton.reset();
  if (!Rig()) return;
  m_skeleton.emplace(m_rig->data);
  if (!m_skin.empty()) m_skeleton->SetSkin(m_skin);
}

Skeleton* SkeletonRenderer::GetSkeleton() { return Rig() ? &*m_skeleton : nullptr; }

void SkeletonRenderer::SetSkin(std::string name) {
  if (m_skeleton) m_skeleton->SetSkin(name);
  m_skin = std::move(name);
}

}  // namespace hm
