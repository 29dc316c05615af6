/*
 * Draws the world as one layer of the frame: background first, then the renderers of its object
 * layers from far to near under a world-to-screen matrix, and the screen effects last. Being
 * enabled is what puts a camera among the layers of Graphics, and Main searches that same list.
 * PixelsPerUnit and AxisOnScreen hold the framing; the matrix and ScreenToWorld both build on
 * them, so a change there keeps the two directions in step.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/render/camera_effects.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

constexpr float kDesignAspect = 16.0f / 9;
// An orthographic camera sees this far, also backwards; a perspective one from kNear on.
constexpr float kReach = 1000;
constexpr float kNear = 0.05f;

}  // namespace

HM_COMPONENT(Camera);

Camera* Camera::Main(Engine& engine) {
  Camera* first = nullptr;
  for (DrawLayer* layer : engine.graphics().Layers()) {
    auto* camera = dynamic_cast<Camera*>(layer);
    // Layers that are no cameras are skipped, and of equal depths the one listed first wins.
    if (camera && (!first || camera->m_depth < first->m_depth)) first = camera;
  }
  return first;
}

void Camera::Describe(Fields& fields) {
  fields("projection", m_projection, {"orthographic", "perspective"});
  fields("size", m_size);
  fields("fieldOfView", m_fieldOfView);
  fields("topCrop", m_topCrop);
  fields("depth", m_depth);
  fields("background", m_background);
  fields("ambient", m_ambient);
  fields("layers", m_layers);
}

void Camera::Draw(DrawList& list) {
  // Has to come first: an opaque fill discards what lower layers have put in the list, while the
  // default with alpha 0 adds nothing.
  list.AddFill(m_background);
  const Mat4 worldToScreen = WorldToScreenMatrix();
  SortRenderers();
  // Needs m_sorted filled, and must precede the drawing, as a lit quad takes the lighting set
  // last.
  AddLighting(list, worldToScreen);
  for (const Sorted& entry : m_sorted) {
    list.SetTransform(worldToScreen * entry.renderer->transform().WorldMatrix());
    entry.renderer->Draw(list);
  }
  AddEffects(list);
}

Vec2 Camera::WorldToScreen(Vec3 point) const {
  const Vec4 projected = WorldToScreenMatrix() * Vec4(point, 1);
  return Vec2(projected) / projected.w;
}

Vec3 Camera::ScreenToWorld(Vec2 pixel, float distance) const {
  Vec2 offset = (pixel - AxisOnScreen()) / PixelsPerUnit();
  // The offset holds for one unit away, so in perspective it grows with the distance.
  if (m_projection == Projection::Perspective) offset *= distance;
  return transform().Position() + transform().Rotation() * Vec3(offset, distance);
}

void Camera::OnEnable() { engine().graphics().AddLayer(*this); }

void Camera::OnDisable() { engine().graphics().RemoveLayer(*this); }

bool Camera::Shows(const Object& object) const { return std::ranges::count(m_layers, object.Layer()) > 0; }

// In perspective, for something one unit away.
float Camera::PixelsPerUnit() const {
  const Vec2 screen = engine().screen().size;
  const float halfHeight =
      m_projection == Projection::Perspective ? std::tan(glm::radians(m_fieldOfView / 2)) : m_size;
  // With a size of 1.8, 1920x1080 gives 1080 / 3.6 = 300 pixels a unit; 2560x1080 counts as 1440
  // high and gives 400.
  return std::max(screen.y, screen.x / kDesignAspect) / (2 * halfHeight);
}

Vec2 Camera::AxisOnScreen() const {
  const Vec2 screen = engine().screen().size;
  const float cropped = std::max(0.0f, screen.x / kDesignAspect - screen.y);
  // At 2560x1080, 360 rows are cropped; a top crop of 1 lifts the axis by 180, so that all of them
  // go at the top.
  return screen / 2.0f + Vec2(0, cropped * (m_topCrop - 0.5f));
}

Mat4 Camera::WorldToScreenMatrix() const {
  const Vec2 centre = AxisOnScreen();
  Mat4 projection(PixelsPerUnit());
  if (m_projection == Projection::Perspective) {
    // Makes w the distance in front, and depth 1 - 2 * kNear / z: -1 at kNear, towards 1 far away.
    projection[2] = {centre, 1, 1};
    projection[3] = {0, 0, -2 * kNear, 0};
  } else {
    projection[2] = {0, 0, 1 / kReach, 0};
    projection[3] = {centre, 0, 1};
  }
  return glm::translate(projection * glm::mat4_cast(glm::conjugate(transform().Rotation())),
                        -transform().Position());
}

void Camera::SortRenderers() {
  const Vec3 eye = transform().Position(), forward = transform().Forward();
  m_sorted.clear();
  for (Renderer* renderer : engine().graphics().Renderers()) {
    if (!Shows(renderer->Owner())) continue;
    const Vec3 ray = renderer->transform().Position() - eye;
    const float distance = glm::dot(ray, m_projection == Projection::Perspective ? ray : forward);
    // Negated so that far ones come first: squared distances 4 and 9 give -4 and -9, and -9 is
    // drawn earlier. The serial settles ties.
    m_sorted.push_back(
        {renderer->SortingLayer(), renderer->SortingOrder(), -distance, renderer->m_serial, renderer});
  }
  std::sort(m_sorted.begin(), m_sorted.end());
}

void Camera::AddLighting(DrawList& list, const Mat4& worldToScreen) const {
  const auto isLit = [](const Sorted& entry) {
    return entry.renderer->GetMaterial().program == Program::Lit;
  };
  if (std::ranges::none_of(m_sorted, isLit)) return;

  Lighting lighting{.screenToWorld = glm::inverse(worldToScreen),
                    .ambient = {m_ambient.r, m_ambient.g, m_ambient.b}};
  for (const Light* light : engine().graphics().Lights()) {
    // Lights beyond kMaxLamps are left out, in list order.
    if (Shows(light->Owner()) && lighting.lampCount < Lighting::kMaxLamps) {
      lighting.lamps[lighting.lampCount++] = light->AsLamp();
    }
  }
  list.SetLighting(lighting);
}

void Camera::AddEffects(DrawList& list) const {
  ScreenEffect effect;
  for (const auto& component : Owner().Components()) {
    const auto* source = dynamic_cast<const CameraEffect*>(component.get());
    if (source && source->Enabled()) source->AddTo(effect);
  }
  list.AddEffect(effect);
}

}  // namespace hm
