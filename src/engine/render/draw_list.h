// One frame as a list of triangles, cut into as few batches as their order allows. It leaves out what cannot
// be seen, needs no graphics context, and keeps its memory from frame to frame. Owned by Graphics.
//
// The screen is measured in pixels from its bottom left corner, y up.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace hm {

struct MeshVertex {
  Vec2 position{0};
  Vec2 uv{0};
  Color color = kWhite;
};

// Changes everything drawn before it. Each strength runs from 0 to 1.
struct ScreenEffect {
  float blur = 0;        // all over
  float edgeBlur = 0;    // growing towards the corners
  float blurSpread = 0;  // how far either blur reaches
  float vignette = 0;    // 1 is black
  float chromaticAberration = 0;

  bool operator==(const ScreenEffect&) const = default;
};

// What the Lit program needs of a camera's view. Positions and directions are in the world.
struct Lighting {
  static constexpr int kMaxLamps = 4;

  struct Lamp {
    Vec4 positionAndRange{0, 0, 0, 1};
    Vec4 directionAndCone{0};  // the cone is the cosine of half a spot's angle
    Vec4 color{0};

    bool operator==(const Lamp&) const = default;
  };

  Mat4 screenToWorld{1};
  Vec3 ambient{0};
  int lampCount = 0;
  std::array<Lamp, kMaxLamps> lamps;

  bool operator==(const Lighting&) const = default;
};

class DrawList {
 public:
  struct Vertex {
    Vec4 position;  // pixels, homogeneous
    Vec2 uv;
    Pixel color;  // premultiplied; an alpha of 0 makes it additive
  };

  // What the triangles of a batch have in common.
  struct State {
    enum class Mix { Replace, Over, Multiply };

    Texture* texture = nullptr;
    Mix mix = Mix::Over;
    Program program = Program::Sprite;
    float light = 1;
    float blurAmount = 0;
    int lighting = -1;  // in Lightings()
    Rect clip;
    // Shown at less than half its size, so it needs mipmaps. The first triangle of a batch speaks for the
    // pictures drawn again in it; another region of an atlas page joins only a batch that it agrees with, so
    // each picture is sampled as it would be from a texture of its own.
    bool minified = false;

    bool operator==(const State&) const = default;
  };

  struct Batch {
    State state;
    uint32_t firstIndex = 0, indexCount = 0;
    uint64_t textureStamp = 0;
    ScreenEffect effect;  // all there is to a batch without indices

    bool operator==(const Batch&) const = default;
  };

  void Begin(IVec2 screenSize);
  void End();

  IVec2 ScreenSize() const { return m_screenSize; }

  // From the positions given below to the screen.
  void SetTransform(const Mat4& transform) { m_transform = transform; }
  const Mat4& GetTransform() const { return m_transform; }

  // In pixels, whatever the transform. Clips nest.
  void PushClip(const Rect& clip) { m_clips.push_back(clip.Intersection(Clip())); }
  void PopClip() { m_clips.pop_back(); }
  const Rect& Clip() const { return m_clips.back(); }

  // A null texture is plain white; any other must live to the end of the frame. Texture coordinates run over
  // the part given. The corner `uv.min` of the picture is put at the top left of `rect`.
  void AddQuad(TexturePart picture, const Rect& rect, Color color = kWhite, const Rect& uv = kWholeTexture,
               const Material& material = {});
  void AddTriangles(TexturePart picture, std::span<const MeshVertex> vertices,
                    std::span<const uint16_t> indices, Color color = kWhite, const Material& material = {});
  // Covers the screen.
  void AddFill(Color color);
  void AddEffect(const ScreenEffect& effect);
  // For the lit triangles that follow.
  void SetLighting(const Lighting& lighting) { m_lightings.push_back(lighting); }

  std::span<const Vertex> Vertices() const { return m_vertices; }
  std::span<const uint32_t> Indices() const { return m_indices; }
  std::span<const Batch> Batches() const { return m_batches; }
  std::span<const Lighting> Lightings() const { return m_lightings; }
  // Whether the first thing drawn hides the whole screen, so that it need not be cleared.
  bool CoversScreen() const { return m_coversScreen; }

  // The pictures that were left out because they are not decoded yet, and whether a viewer would miss one.
  std::span<Texture* const> Awaited() const { return m_awaited; }
  bool HasVisibleGap() const { return m_hasVisibleGap; }
  // The pictures shown larger than the scale they were decoded to, which are drawn so until they have been
  // decoded again.
  std::span<Texture* const> Coarse() const { return m_coarse; }

  // Whether both give the same picture. `other` may be an earlier frame whose textures are gone.
  bool operator==(const DrawList& other) const;

 private:
  Rect Screen() const { return {{0, 0}, m_screenSize}; }
  State StateFor(Texture* texture, const Material& material, bool opaque) const;
  bool IsOutsideClip(std::span<const Vertex> vertices) const;
  // `vertices` and `indices` are what would be drawn; their first triangle tells the size it is shown at.
  bool MustAwait(Texture* texture, float alpha, std::span<const Vertex> vertices,
                 std::span<const uint16_t> indices);
  void DropHidden();
  void Commit(State state, int region, size_t firstVertex, std::span<const uint16_t> indices);

  IVec2 m_screenSize{0};
  Mat4 m_transform{1};
  bool m_coversScreen = false;
  bool m_hasVisibleGap = false;
  std::vector<Texture*> m_awaited;
  std::vector<Texture*> m_coarse;
  std::vector<Rect> m_clips;
  std::vector<Vertex> m_vertices;
  std::vector<uint32_t> m_indices;
  std::vector<Batch> m_batches;
  std::vector<Lighting> m_lightings;
  int m_lastRegion = TexturePart::kWhole;  // of the last picture added
};

}  // namespace hm
