#include "pack/rig/cutter.h"

#include <fmt/core.h>
#include <glm/common.hpp>

#include "engine/core/strings.h"
#include "pack/rig/clause.h"

namespace hm::pack {
namespace {

constexpr float kProbeResolution = 0.25f;
constexpr float kProbeMargin = 16;
constexpr float kClearRim = 2;  // pixels that keep the edge of a turned part smooth

// Out of sight, but still there for whatever refers to it.
void Hide(pugi::xml_node node) { node.parent().insert_child_before("defs", node).append_move(node); }

std::vector<pugi::xml_node> ElementsOf(pugi::xml_node parent) {
  std::vector<pugi::xml_node> elements;
  for (const pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element) elements.push_back(child);
  }
  return elements;
}

void HideParts(pugi::xml_node parent, const std::set<std::string>& ids) {
  for (const pugi::xml_node child : ElementsOf(parent)) {
    ids.contains(child.attribute("id").value()) ? Hide(child) : HideParts(child, ids);
  }
}

bool IsInDefs(pugi::xml_node node) {
  return node && (node.name() == std::string_view("defs") || IsInDefs(node.parent()));
}

Rect Grown(const Rect& rect, float margin) { return {rect.min - margin, rect.max + margin}; }

// In pixels of the image.
Rect InkOf(const Image& image) {
  Rect ink{Vec2(image.width, image.height), Vec2(0)};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) != 0) ink = {glm::min(ink.min, Vec2(x, y)), glm::max(ink.max, Vec2(x + 1, y + 1))};
    }
  }
  if (ink.Empty()) throw std::runtime_error("it draws nothing on or near the page");
  return ink;
}

Image Cropped(const Image& image, IVec2 min, IVec2 max) {
  Image cropped(max.x - min.x, max.y - min.y);
  for (int y = 0; y < cropped.height; ++y) {
    for (int x = 0; x < cropped.width; ++x) cropped.At(x, y) = image.At(min.x + x, min.y + y);
  }
  return cropped;
}

}  // namespace

Cutter::Cutter(const Drawing& drawing, std::set<std::string> partIds)
    : m_document(drawing.Expanded()), m_partIds(std::move(partIds)) {
  const auto viewBox = Words(m_document.document_element().attribute("viewBox").value());
  if (viewBox.size() == 4) m_page.min = {ParseNumber(viewBox[0]), ParseNumber(viewBox[1])};
  m_page.max = m_page.min + Vec2(drawing.Size());
}

Cutout Cutter::Cut(const std::string& id, float resolution, float bleed) const {
  const Rect limit = Grown(m_page, bleed);
  const ReadSvg svg(Isolated(id, limit));
  const Cutout probe = Draw(svg, limit, limit, kProbeResolution);
  const Rect rough = InkOf(probe.image);
  const Rect around{probe.area.min + rough.min / kProbeResolution,
                    probe.area.min + rough.max / kProbeResolution};
  const Cutout whole = Draw(svg, limit, Grown(around, kProbeMargin).Intersection(limit), resolution);

  // A clear rim where the ink ends, but none where it is cut off, nor where it ends on the page's edge: it
  // would show as a seam at the edge of the screen.
  const Rect ink = InkOf(whole.image);
  const Rect page{(m_page.min - whole.area.min) * resolution, (m_page.max - whole.area.min) * resolution};
  const auto rimmed = [](Vec2 edge, Vec2 pageEdge, float outwards) {
    return glm::mix(edge + outwards * kClearRim, edge, glm::lessThan(glm::abs(edge - pageEdge), Vec2(0.5f)));
  };
  const Rect kept = Rect{rimmed(ink.min, page.min, -1), rimmed(ink.max, page.max, 1)}.Intersection(
      {{0, 0}, Vec2(whole.image.width, whole.image.height)});
  const Vec2 min = glm::round(kept.min), max = glm::round(kept.max);
  return {id,
          {whole.area.min + min / resolution, whole.area.min + max / resolution},
          Cropped(whole.image, min, max),
          resolution};
}

std::vector<Cutout> Cutter::Pieces(const Cutout& cutout) const {
  const float resolution = cutout.resolution;
  const IVec2 size(cutout.image.width, cutout.image.height);
  // The page's corners among the cutout's pixels, and its edges: those of the page, or of the cutout where it
  // stops short of them.
  const IVec2 first =
      glm::clamp(IVec2(glm::round((m_page.min - cutout.area.min) * resolution)), IVec2(0), size);
  const IVec2 last =
      glm::clamp(IVec2(glm::round((m_page.max - cutout.area.min) * resolution)), IVec2(0), size);
  const int xs[] = {0, first.x, last.x, size.x}, ys[] = {0, first.y, last.y, size.y};

  std::vector<Cutout> pieces;
  const auto add = [&](int column, int row, Cutout::Lies lies) {
    const IVec2 min(xs[column], ys[row]), max(xs[column + 1], ys[row + 1]);
    if (min.x >= max.x || min.y >= max.y) return;
    Image image = Cropped(cutout.image, min, max);
    if (lies != Cutout::Lies::OnPage &&
        std::ranges::all_of(image.pixels, [](uint32_t pixel) { return pixel == 0; }))
      return;
    const std::string name = pieces.empty() ? cutout.name : fmt::format("{}:{}", cutout.name, pieces.size());
    pieces.push_back({name,
                      {cutout.area.min + Vec2(min) / resolution, cutout.area.min + Vec2(max) / resolution},
                      std::move(image),
                      resolution,
                      lies});
  };
  add(1, 1, Cutout::Lies::OnPage);
  if (pieces.empty()) throw std::runtime_error("it draws nothing on the page");
  add(0, 1, Cutout::Lies::Beside);
  add(2, 1, Cutout::Lies::Beside);
  add(1, 0, Cutout::Lies::AboveOrBelow);
  add(1, 2, Cutout::Lies::AboveOrBelow);
  return pieces;
}

pugi::xml_document Cutter::Isolated(const std::string& id, const Rect& view) const {
  pugi::xml_document document;
  document.reset(m_document);
  pugi::xml_node root = document.document_element();
  // The renderer keeps what a translucent group draws to its page, so the page is made as large as the cut.
  for (const char* name : {"width", "height", "viewBox"}) root.remove_attribute(name);
  root.append_attribute("width") = view.Size().x;
  root.append_attribute("height") = view.Size().y;
  root.append_attribute("viewBox") =
      fmt::format("{} {} {} {}", view.min.x, view.min.y, view.Size().x, view.Size().y).c_str();
  const auto hasId = [&](pugi::xml_node node) { return node.attribute("id").value() == id; };
  // What stands in the picture comes before an included definition of the same id.
  pugi::xml_node shown = root.find_node([&](pugi::xml_node node) { return hasId(node) && !IsInDefs(node); });
  if (!shown) shown = root.find_node(hasId);
  if (!shown) throw std::runtime_error("nothing in the drawing has this id");

  HideParts(shown, m_partIds);
  shown.remove_attribute("display");
  if (IsInDefs(shown)) {
    shown = root.append_child("use");
    shown.append_attribute("href") = fmt::format("#{}", id).c_str();
  }
  for (; shown != root; shown = shown.parent()) {
    shown.remove_attribute("display");
    for (const pugi::xml_node sibling : ElementsOf(shown.parent())) {
      if (sibling != shown) Hide(sibling);
    }
  }
  return document;
}

Cutout Cutter::Draw(const ReadSvg& svg, const Rect& view, const Rect& area, float resolution) const {
  // Whole pixels counted from the page's corner, so that parts that touch stay seamless.
  const Vec2 first = glm::floor((area.min - m_page.min) * resolution);
  const Vec2 last = glm::ceil((area.max - m_page.min) * resolution);
  const IVec2 size = last - first;
  Cutout cutout{"", {m_page.min + first / resolution, m_page.min + last / resolution}, Image(size.x, size.y)};
  svg.Draw({cutout.area.min - view.min, cutout.area.max - view.min}, cutout.image);
  return cutout;
}

}  // namespace hm::pack
