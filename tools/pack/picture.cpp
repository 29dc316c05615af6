// NAME.svg is one picture. NAME.cuts.json is any number of them, cut out of other drawings.
#include <nlohmann/json.hpp>

#include "pack/digest.h"
#include "pack/kinds.h"

namespace hm::pack {
namespace {

constexpr std::string_view kRevision = "picture 1";

// A whole drawing, or one element of it: "hall.svg", "kit.svg#icon-save".
struct Layer {
  std::shared_ptr<const Drawing> drawing;
  std::string element;
};

struct Cut {
  std::vector<Layer> layers;
  Rect area;
  IVec2 size;
};

Cut ReadCut(const Json& json, const Path& file, Drawings& drawings) {
  Cut cut;
  for (const std::string from : json.at("from")) {
    const size_t hash = from.find('#');
    cut.layers.push_back(
        {drawings.Find(from.substr(0, hash), file), hash == std::string::npos ? "" : from.substr(hash + 1)});
  }
  if (json.contains("area")) {
    const std::array<float, 4> area = json.at("area");
    cut.area = {{area[0], area[1]}, {area[0] + area[2], area[1] + area[3]}};
  } else {
    cut.area.max = cut.layers.at(0).drawing->Size();
  }
  const auto size = json.value("size", std::array{cut.area.Size().x, cut.area.Size().y});
  cut.size = IVec2(size[0], size[1]);
  if (cut.area.Empty() || cut.size.x <= 0 || cut.size.y <= 0) throw std::runtime_error("it is empty");
  return cut;
}

Image DrawCut(const Cut& cut) {
  Image image(cut.size.x, cut.size.y);
  for (const auto& [drawing, element] : cut.layers) {
    if (element.empty()) {
      DrawSvg(drawing->Expanded(), cut.area, image);
    } else {
      DrawSvg(drawing->Part(element, cut.area), {{0, 0}, cut.area.Size()}, image);
    }
  }
  return image;
}

void PlanCut(const Source& source, const Json& json, Plan& plan) {
  const Cut cut = ReadCut(json, source.file, plan.drawings);
  const auto packages = plan.catalogue.Variants(source.package);
  std::string key = Digest({kRevision, NamesOf(packages), source.name, json.dump()});
  for (const Layer& layer : cut.layers) key = Digest({key, layer.drawing->Fingerprint()});
  plan.steps.push_back(
      {source.file, key, [=] { return PictureAssets(packages, source.name, DrawCut(cut)); }});
}

}  // namespace

void PlanPicture(const Source& source, Plan& plan) {
  const bool holdsRigParts = source.package.ends_with("rig") ||
                             std::filesystem::exists(Path(source.file).replace_extension(".rig.json"));
  if (holdsRigParts) return;
  const auto drawing = plan.drawings.Load(source.file);
  const auto packages = plan.catalogue.Variants(source.package);
  plan.steps.push_back({source.file,
                        Digest({kRevision, NamesOf(packages), source.name, drawing->Fingerprint()}),
                        [=] { return PictureAssets(packages, source.name, drawing->Draw()); }});
}

void PlanCuts(const Source& source, Plan& plan) {
  const Json file = ReadJson(source.file);
  for (const auto& [name, own] : file.at("pictures").items()) {
    Json json = file;
    json.erase("pictures");
    json.update(own);
    try {
      PlanCut({source.file, source.package, Path(source.name).replace_filename(name)}, json, plan);
    } catch (const SourceError& error) {
      plan.problems.Add(error);
    } catch (const std::exception& error) {
      plan.problems.Add(SourceError(source.file, 0, name + ": " + error.what()));
    }
  }
}

}  // namespace hm::pack
