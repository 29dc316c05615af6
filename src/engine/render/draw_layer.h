// Something that draws over the whole screen: a camera or a canvas. It adds itself to Graphics while enabled.
#pragma once

namespace hm {

class DrawList;

class DrawLayer {
 public:
  // Higher is drawn later; equal layers keep the order in which they were added.
  virtual int DrawOrder() const = 0;

  // Called only for frames that are drawn, and maybe twice for one, so the game must not depend on it.
  // The list comes with no transform and no clip.
  virtual void Draw(DrawList& list) = 0;

 protected:
  ~DrawLayer() = default;
};

}  // namespace hm
