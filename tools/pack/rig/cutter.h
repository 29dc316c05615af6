// Cuts the parts of a rig out of its drawing, each where it stands and trimmed to its ink.
#pragma once

#include <set>

#include "pack/drawing.h"

namespace hm::pack {

struct Cutout {
  std::string name;
  Rect area;  // in the drawing's own coordinates
  Image image;
  float resolution = 1;  // its pixels to one of the drawing
};

class Cutter {
 public:
  // An element that lies inside another is left out of it when both are among `partIds`.
  Cutter(const Drawing& drawing, std::set<std::string> partIds);

  // The drawing's page, in its own coordinates.
  const Rect& Page() const { return m_page; }

  // `resolution` is pixels to a unit of the drawing; ink further than `bleed` from the page is cut off.
  Cutout Cut(const std::string& id, float resolution, float bleed) const;

 private:
  // The part alone, on a page that shows `view` of the drawing.
  pugi::xml_document Isolated(const std::string& id, const Rect& view) const;
  // `area` of a document from Isolated() that shows `view`.
  Cutout Draw(const ReadSvg& svg, const Rect& view, const Rect& area, float resolution) const;

  pugi::xml_document m_document;
  std::set<std::string> m_partIds;
  Rect m_page;
};

}  // namespace hm::pack
