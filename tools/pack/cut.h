// A picture made of an area of one or more drawings, as cuts files and videos describe it.
#pragma once

#include "pack/drawing.h"

namespace hm::pack {

struct Cut {
  // A whole drawing, or one element of it: "hall.svg", "kit.svg#icon-save".
  struct Layer {
    std::shared_ptr<const Drawing> drawing;
    std::string element;
  };

  // Reads the keys "from", "area" and "size" of an object in `file`.
  Cut(const Json& json, const Path& file, Drawings& drawings);

  Image Draw() const;

  std::vector<Layer> layers;
  Rect area;
  IVec2 size;
  std::string fingerprint;  // Changes with the object and with any of its drawings.
};

}  // namespace hm::pack
