/*
 * Poses a skeleton and rasterises its meshes on the CPU. PoseSkeleton has to come first, as
 * PaintRig takes the skeleton as it stands. PaintRig moves the corners of each mesh into a canvas
 * of twice the size asked for, Fill blends the triangles over what is already there, slot by slot,
 * and halving the canvas at the end smooths the edges. Blending takes colours as premultiplied by
 * alpha, with channels from 0 to 255.
 */
#include "pack/rig/painter.h"

#include <fmt/core.h>
#include <glm/common.hpp>

#include "engine/animation/skeleton_mesh.h"
#include "engine/core/strings.h"

namespace hm::pack {
namespace {

Vec4 Unpacked(uint32_t pixel) { return Vec4(pixel >> 16 & 255, pixel >> 8 & 255, pixel & 255, pixel >> 24); }

// Rounds to the nearest value and caps what additive meshes push past 255.
uint32_t Packed(Vec4 color) {
  const auto byte = [](float value) { return static_cast<uint32_t>(std::min(value + 0.5f, 255.0f)); };
  return byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

Vec4 Sample(const Image& page, Vec2 uv) {
  const Vec2 size(page.width, page.height);
  // Pixel centres lie at halves, hence the 0.5. Stopping two short of the size keeps `at + 1` on
  // the page.
  const Vec2 place = glm::clamp(uv * size - 0.5f, Vec2(0), size - 2.0f);
  const IVec2 at = place;
  const Vec2 share = place - Vec2(at);
  const auto row = [&](int y) {
    return glm::mix(Unpacked(page.At(at.x, y)), Unpacked(page.At(at.x + 1, y)), share.x);
  };
  return glm::mix(row(at.y), row(at.y + 1), share.y);
}

// Twice the area of the triangle. Exact for corners on a grid, so that neighbours agree about their edge.
double Turn(Vec2 a, Vec2 b, Vec2 c) {
  return (double{b.x} - a.x) * (double{c.y} - a.y) - (double{b.y} - a.y) * (double{c.x} - a.x);
}

// A pixel right on an edge belongs to one of the two triangles that share it.
bool Inside(double turn, Vec2 from, Vec2 to) {
  // Triangles wound the same way run along a shared edge in opposite directions, so the comparison
  // holds for just one of them. Otherwise a translucent seam would be blended twice or not at all.
  return turn > 0 || (turn == 0 && std::pair(from.y, from.x) < std::pair(to.y, to.x));
}

void Fill(MeshVertex a, MeshVertex b, MeshVertex c, const SlotMesh& mesh, const Image& page, Image& canvas) {
  // Inside() expects positive turns, so a triangle wound the other way has two corners swapped.
  if (Turn(a.position, b.position, c.position) < 0) std::swap(b, c);
  const Vec2 p = a.position, q = b.position, r = c.position, size(canvas.width, canvas.height);
  const double area = Turn(p, q, r);
  if (area == 0) return;
  const IVec2 min = glm::clamp(glm::min(p, glm::min(q, r)), Vec2(0), size);
  const IVec2 max = glm::clamp(glm::max(p, glm::max(q, r)) + 1.0f, Vec2(0), size);
  // With an alpha of 0 the canvas keeps all of its own colour, and an additive mesh is simply
  // summed onto it.
  const Vec4 tint = Vec4(mesh.color.r, mesh.color.g, mesh.color.b, mesh.additive ? 0 : 1) * mesh.color.a;

  for (int y = min.y; y < max.y; ++y) {
    for (int x = min.x; x < max.x; ++x) {
      const Vec2 centre = Vec2(x, y) + 0.5f;
      const double toA = Turn(q, r, centre), toB = Turn(r, p, centre), toC = Turn(p, q, centre);
      if (!Inside(toA, q, r) || !Inside(toB, r, p) || !Inside(toC, p, q)) continue;
      // The three turns add up to `area`, so what `toB` and `toC` leave over is the share of `a`.
      const Vec2 uv = a.uv + (b.uv - a.uv) * float(toB / area) + (c.uv - a.uv) * float(toC / area);
      const Vec4 color = Sample(page, uv) * tint;
      canvas.At(x, y) = Packed(color + Unpacked(canvas.At(x, y)) * (1 - color.a / 255));
    }
  }
}

}  // namespace

void PoseSkeleton(Skeleton& skeleton, std::string_view animations, float progress) {
  float time = 0;
  for (const std::string& name : Split(animations, '+')) {
    // An empty text therefore applies nothing and leaves the set-up pose.
    if (name.empty()) continue;
    const RigAnimation* animation = skeleton.Data().FindAnimation(name);
    if (!animation) throw std::runtime_error(fmt::format("the rig has no animation \"{}\"", name));
    time = progress * animation->duration;
    animation->Apply(skeleton, time, time, false);
  }
  // `time` is that of the last animation applied, or 0 without one.
  skeleton.Update(time);
  skeleton.UpdateWorldTransform();
}

Image PaintRig(const CompiledRig& rig, const Skeleton& skeleton, const Rect& area, IVec2 size,
               uint32_t ground) {
  constexpr float kGrid = 16;
  Image canvas(2 * size.x, 2 * size.y);
  std::fill(canvas.pixels.begin(), canvas.pixels.end(), ground);
  // Each axis has its own zoom, so an `area` of another shape than `size` is stretched. Neither
  // side of `area` may be 0.
  const Vec2 zoom = Vec2(2 * size) / area.Size();

  SlotMesh mesh;
  for (size_t slot = 0; slot < skeleton.Slots().size(); ++slot) {
    for (size_t piece = 0; mesh.Build(skeleton, slot, piece); ++piece) {
      for (MeshVertex& corner : mesh.vertices) {
        // The rig's y points up, the drawing's down.
        const Vec2 drawn = rig.origin + corner.position * Vec2(1, -1) / skeleton.Data().scale;
        // Snaps to sixteenths of a pixel, the grid that Turn() relies on. With 1920 units across
        // 960 pixels, a corner 100.1 from the left lands on 50.05 and moves to 50.0625.
        corner.position = glm::round((drawn - area.min) * zoom * kGrid) / kGrid;
      }
      const auto corner = [&](size_t index) { return mesh.vertices[mesh.triangles[index]]; };
      for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        Fill(corner(i), corner(i + 1), corner(i + 2), mesh, rig.atlas.images[mesh.page], canvas);
      }
    }
  }
  return Halved(canvas);
}

}  // namespace hm::pack
