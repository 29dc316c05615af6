// Cuts the parts of a rig out of its drawing, each where it stands and trimmed to its ink.
#pragma once

#include <set>

#include "pack/drawing.h"

namespace hm::pack {

struct Cutout {
  // Where a cutout lies: on the page, or beyond its left or right side, or beyond its top or bottom.
  enum class Lies { OnPage, Beside, AboveOrBelow };

  std::string name;
  Rect area;  // in the drawing's own coordinates
  Image image;
  float resolution = 1;  // its pixels to one of the drawing
  Lies lies = Lies::OnPage;
};

class Cutter {
 public:
  // An element that lies inside another is left out of it when both are among `partIds`.
  Cutter(const Drawing& drawing, std::set<std::string> partIds);

  // The drawing's page, in its own coordinates.
  const Rect& Page() const { return m_page; }

  // `resolution` is pixels to a unit of the drawing; ink further than `bleed` from the page is cut off.
  Cutout Cut(const std::string& id, float resolution, float bleed) const;
  // The part of `cutout` on the page, then the pieces beyond each of its sides that have ink, named
  // NAME:1 and on. Its corners beyond the page are left out: a screen of another shape than the page's
  // is wider or taller than the page, never both.
  std::vector<Cutout> Pieces(const Cutout& cutout) const;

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
