/*
 * Draws a quad, or the faces of a box that are turned to the camera, by setting the list's
 * transform for a face and then filling that face with tiles.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

// A face of the unit box as it is seen from outside.
struct Face {
  Vec3 right, up;
};

constexpr Face kBoxFaces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                              {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}},  {{1, 0, 0}, {0, 0, -1}}};

// Whether the x and y axes still turn anticlockwise on screen. This holds behind the camera too.
bool FacesCamera(const Mat4& toScreen) {
  const auto flat = [&](int column) {
    return Vec3(toScreen[column].x, toScreen[column].y, toScreen[column].w);
  };
  // The sign of a determinant of x, y and w. Leaving out the division by w keeps it valid for
  // points behind the camera.
  return glm::dot(glm::cross(flat(0), flat(1)), flat(3)) > 0;
}

}  // namespace

HM_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("shape", m_shape, {"quad", "box"});
  fields("size", m_size);
  fields("sprite", m_sprite);
  // Fractions are cut off, so 2.7 becomes 2.
  if (const auto tiles = fields.Get<Vec2>("tiles")) m_tiles = *tiles;
}

void MeshRenderer::Draw(DrawList& list) {
  const Mat4 unitBox = glm::scale(list.GetTransform(), m_size);
  if (m_shape == Shape::Quad) {
    list.SetTransform(unitBox);
    return DrawFace(list);
  }
  for (const auto& [right, up] : kBoxFaces) {
    const Vec3 inward = glm::cross(right, up);
    // Moves the face half a unit outward from the centre. Faces of a box that look at the camera
    // do not overlap on screen, so they need no sorting.
    list.SetTransform(unitBox * Mat4(Vec4(right, 0), Vec4(up, 0), Vec4(inward, 0), Vec4(inward * -0.5f, 1)));
    if (FacesCamera(list.GetTransform())) DrawFace(list);
  }
}

void MeshRenderer::DrawFace(DrawList& list) {
  const TexturePart picture = m_sprite ? m_sprite->Part() : TexturePart();
  // With 4 tiles, corner 1 lies at 1/4 - 0.5 = -0.25. Each tile shows the whole picture.
  const auto corner = [&](int x, int y) { return Vec2(x, y) / Vec2(m_tiles) - 0.5f; };
  for (int y = 0; y < m_tiles.y; ++y) {
    for (int x = 0; x < m_tiles.x; ++x) {
      list.AddQuad(picture, {corner(x, y), corner(x + 1, y + 1)}, kWhite, kWholeTexture, GetMaterial());
    }
  }
}

}  // namespace hm
