/*
 * Awake takes the renderer on the same object away from the cameras, and PaintIn has it draw into
 * the canvas's list instead. Without a renderer, nothing is painted.
 */
#include "engine/ui/skeleton_graphic.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/animation/skeleton_renderer.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::Awake() {
  m_renderer = Owner().GetComponent<SkeletonRenderer>();
  if (!m_renderer) return LogError("{} has a SkeletonGraphic but no skeleton", Owner().Path());
  m_renderer->HideFromCameras();
}

void SkeletonGraphic::PaintIn(DrawList& list, Color color) {
  if (!m_renderer || !m_renderer->Live()) return;
  const Mat4 inPixels = list.GetTransform();
  // The scale applies before the canvas's own transform, so the rig's origin stays in place.
  list.SetTransform(glm::scale(inPixels, Vec3(Sprite::kPixelsPerUnit)));
  m_renderer->DrawSkeleton(list, color);
  list.SetTransform(inPixels);
}

}  // namespace hm
