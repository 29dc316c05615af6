/*
 * Compiles a rig and paints its animations into a grid of pictures, saved as one PNG. PreviewRig
 * makes the cells row by row and frame by frame, and ContactSheet places them by count alone, left
 * to right and then down. Labels are collected as an SVG and drawn over the pixels in Save, so the
 * cells have to be added before it.
 */
#include "pack/rig/preview.h"

#include <fmt/core.h>

#include "pack/rig/painter.h"

namespace hm::pack {
namespace {

constexpr uint32_t kGround = 0xFF22303F;
constexpr int kGap = 4;

class ContactSheet {
 public:
  // The number of rows is rounded up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows. Each cell
  // has its gap on the right and below.
  ContactSheet(int cells, int columns, IVec2 cellSize)
      : m_columns(columns),
        m_step(cellSize + kGap),
        m_image(columns * m_step.x, (cells + columns - 1) / columns * m_step.y) {
    std::fill(m_image.pixels.begin(), m_image.pixels.end(), 0xFF000000);
    pugi::xml_node root = m_labels.append_child("svg");
    root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    root.append_attribute("width") = m_image.width;
    root.append_attribute("height") = m_image.height;
    root.append_attribute("style") =
        "font:14px sans-serif;fill:#fff;stroke:#000;stroke-width:3;paint-order:stroke";
  }

  void Add(const Image& cell, const std::string& label) {
    // With 3 columns and `m_count` at 4, the cell goes to column 1 of row 1, counted from 0. It
    // must not be larger than the `cellSize` given at the start, or it would run over its
    // neighbours.
    const IVec2 corner = IVec2(m_count % m_columns, m_count / m_columns) * m_step;
    ++m_count;
    for (int y = 0; y < cell.height; ++y) {
      for (int x = 0; x < cell.width; ++x) m_image.At(corner.x + x, corner.y + y) = cell.At(x, y);
    }
    pugi::xml_node text = m_labels.document_element().append_child("text");
    text.append_attribute("x") = corner.x + 4;
    // SVG places text by its baseline, so the letters stand above this point.
    text.append_attribute("y") = corner.y + 15;
    text.text() = label.c_str();
  }

  void Save(const Path& file) {
    DrawSvg(m_labels, {{0, 0}, Vec2(m_image.width, m_image.height)}, m_image);
    WriteFile(file, EncodePng(m_image));
  }

 private:
  int m_columns, m_count = 0;
  // Must stay declared before `m_image`, whose size is worked out from it.
  IVec2 m_step;
  Image m_image;
  pugi::xml_document m_labels;
};

std::vector<std::string> RowsOf(const PreviewOptions& options, const SkeletonData& data) {
  if (!options.animations.empty()) return options.animations;
  std::vector<std::string> all;
  all.reserve(data.animations.size());
  for (const RigAnimation& animation : data.animations) all.push_back(animation.name);
  if (all.empty()) all.emplace_back();  // the set-up pose
  return all;
}

}  // namespace

void PreviewRig(const PreviewOptions& options, const Path& content) {
  Drawings drawings(content);
  // An absolute path gives the search for extended files a full folder to start from.
  const CompiledRig rig =
      CompileRig(RigSource::Read(std::filesystem::absolute(options.rig), content, drawings));
  if (!options.skin.empty() && !rig.data->FindSkin(options.skin)) throw std::runtime_error("no such skin");
  for (const Image& page : rig.atlas.images) fmt::print("Atlas page of {}x{}\n", page.width, page.height);

  const std::vector<float>& box = options.area;
  const Rect area = box.empty() ? rig.page : Rect{{box[0], box[1]}, {box[0] + box[2], box[1] + box[3]}};
  const auto rows = RowsOf(options, *rig.data);
  // 1920 over 3 columns gives 640 - 4 = 636. An area of 1920 by 1080 then has a height of 357.75,
  // cut to 357.
  const int width = options.width / options.columns - kGap;
  // Has to come before the height, which is divided by the area's width.
  if (area.Empty() || width <= 0) throw std::runtime_error("there is no room for a picture");
  const IVec2 size(width, static_cast<float>(width) * area.Size().y / area.Size().x);

  ContactSheet sheet(static_cast<int>(rows.size()) * options.frames, options.columns, size);
  for (const std::string& row : rows) {
    for (int frame = 0; frame < options.frames; ++frame) {
      // Three frames stand at 0, 0.5 and 1. A single one is handled apart, as it would divide 0 by
      // 0.
      const float progress = options.frames == 1 ? 1 : static_cast<float>(frame) / (options.frames - 1);
      // New for each cell, so that nothing is left of the pose before.
      Skeleton skeleton(rig.data);
      if (!options.skin.empty()) skeleton.SetSkin(options.skin);
      PoseSkeleton(skeleton, row, progress);
      sheet.Add(PaintRig(rig, skeleton, area, size, kGround),
                options.frames == 1 ? row : fmt::format("{} {:.0f}%", row, progress * 100));
    }
  }
  sheet.Save(options.out);
}

}  // namespace hm::pack
