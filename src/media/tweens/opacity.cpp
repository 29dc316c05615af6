#include "media/tweens/opacity.h"

#include "engine/animation/skeleton_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace hm {
namespace {

float AlphaOf(auto& coloured) { return coloured.GetColor().a; }
float AlphaOf(CanvasGroup& group) { return group.Alpha(); }
float AlphaOf(MeshRenderer& mesh) { return mesh.GetMaterial().tint.a; }

void SetAlphaOf(auto& coloured, float alpha) { coloured.SetColor(coloured.GetColor().WithAlpha(alpha)); }
void SetAlphaOf(CanvasGroup& group, float alpha) { group.SetAlpha(alpha); }
void SetAlphaOf(MeshRenderer& mesh, float alpha) { mesh.GetMaterial().tint.a = alpha; }

}  // namespace

template <class Target>
bool Opacity::Bind(Object& object) {
  const Ref<Target> target = object.GetComponent<Target>();
  if (!target) return false;
  m_get = [target] { return AlphaOf(*target); };
  m_set = [target](float alpha) { SetAlphaOf(*target, alpha); };
  return true;
}

Opacity::Opacity(Object& object) {
  Bind<SkeletonRenderer>(object) || Bind<CanvasGroup>(object) || Bind<Graphic>(object) ||
      Bind<SpriteRenderer>(object) || Bind<MeshRenderer>(object);
}

}  // namespace hm
