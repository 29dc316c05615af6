// Holds a skeleton of a rig and shows it at its object, 100 pixels to the unit. It moves nothing: another
// component poses the skeleton and updates its world transform.
#pragma once

#include <optional>

#include "engine/animation/skeleton_asset.h"
#include "engine/animation/skeleton_mesh.h"
#include "engine/render/renderer.h"

namespace hm {

class SkeletonRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

  // For a canvas, which draws it in the cameras' stead.
  void HideFromCameras() { m_seenByCameras = false; }
  void DrawSkeleton(DrawList& list, Color tint);

  // Null shows nothing. Resets the renderer.
  void SetRig(std::shared_ptr<const SkeletonDataAsset> rig);
  const std::shared_ptr<const SkeletonDataAsset>& Rig();

  // Starts over with a new skeleton in its set-up pose.
  virtual void Reset();

  // Null without a rig. A reset replaces it.
  Skeleton* GetSkeleton();

  // It also holds for a rig that is set later.
  void SetSkin(std::string name);

  // Over the whole rig.
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }

 protected:
  void Awake() override { Rig(); }
  virtual void BeforeDraw() {}

 private:
  std::string m_address;  // of a rig that is still to be loaded
  std::string m_skin;
  Color m_color = kWhite;
  bool m_fadesThroughDark = false;
  bool m_seenByCameras = true;
  std::shared_ptr<const SkeletonDataAsset> m_rig;
  std::optional<Skeleton> m_skeleton;
  SlotMesh m_mesh;
};

}  // namespace hm
