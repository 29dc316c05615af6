// Draws the rig of the skeleton renderer on its object in a canvas, in place of the cameras: a pixel to a
// pixel, with the rig's origin on the rectangle's pivot.
#pragma once

#include "engine/ui/graphic.h"

namespace hm {

class SkeletonRenderer;

class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() : Graphic(kWhite, false) {}

 protected:
  void Awake() override;
  void PaintIn(DrawList& list, Color color) override;

 private:
  Ref<SkeletonRenderer> m_renderer;
};

}  // namespace hm
