/*
 * Reads a cut's layers, area and pixel size from JSON, and draws the layers onto one image in the
 * order listed, later ones on top.
 */
#include "pack/cut.h"

#include <nlohmann/json.hpp>

#include "pack/digest.h"

namespace hm::pack {

Cut::Cut(const Json& json, const Path& file, Drawings& drawings) : fingerprint(json.dump()) {
  for (const std::string from : json.at("from")) {
    const size_t hash = from.find('#');
    layers.push_back(
        {drawings.Find(from.substr(0, hash), file), hash == std::string::npos ? "" : from.substr(hash + 1)});
    fingerprint = Digest({fingerprint, layers.back().drawing->Fingerprint()});
  }
  if (json.contains("area")) {
    // The file gives x, y, width and height: 10, 20, 30, 40 becomes a rectangle from 10,20 to
    // 40,60.
    const std::array<float, 4> box = json.at("area");
    area = {{box[0], box[1]}, {box[0] + box[2], box[1] + box[3]}};
  } else {
    area.max = layers.at(0).drawing->Size();
  }
  const auto pixels = json.value("size", std::array{area.Size().x, area.Size().y});
  size = IVec2(pixels[0], pixels[1]);
  if (area.Empty() || size.x <= 0 || size.y <= 0) throw std::runtime_error("it is empty");
}

Image Cut::Draw() const {
  Image image(size.x, size.y);
  for (const auto& [drawing, element] : layers) {
    if (element.empty()) {
      DrawSvg(drawing->Expanded(), area, image);
    } else {
      // Part has already made `area` its page, so its own origin is 0,0.
      DrawSvg(drawing->Part(element, area), {{0, 0}, area.Size()}, image);
    }
  }
  return image;
}

}  // namespace hm::pack
