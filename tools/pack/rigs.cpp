// NAME.rig.json is a skeleton, an atlas text with its pages and any portraits or thumbnails.
#include <fmt/core.h>

#include "pack/digest.h"
#include "pack/kinds.h"
#include "pack/rig/painter.h"
#include "pack/rig/parts.h"

namespace hm::pack {
namespace {

// Goes into each rig's key. It has to change when the same source comes to be compiled into
// something else, as the rest of the key would stay the same.
constexpr std::string_view kRevision = "rig 6";

// The packages that each kind of output goes to. MakeRig skips portraits or thumbnails when their
// list is empty.
struct Destinations {
  std::vector<Package> data, pages, portraits, thumbnails;
};

Destinations DestinationsOf(const Source& source, const RigSource& rig, const Catalogue& catalogue) {
  std::string pages = source.package;
  // The pages go to a sister package: "hero_rig" has them in "hero_tex". A package without that
  // ending takes them itself.
  if (pages.ends_with("rig")) pages.replace(pages.size() - 3, 3, "tex");
  Destinations to{catalogue.Variants(source.package), catalogue.Variants(pages)};
  if (rig.json.contains("portraits")) {
    to.portraits = catalogue.Variants(rig.json.at("portraits").at("package").get<std::string>());
  }
  if (rig.json.contains("thumbnails")) to.thumbnails = catalogue.Variants("thumbnails");
  return to;
}

void Append(Assets& assets, const Assets& more) { assets.insert(assets.end(), more.begin(), more.end()); }

Assets Portraits(const CompiledRig& rig, const Json& json, const std::string& name,
                 const std::vector<Package>& to) {
  const std::array<float, 4> box = json.at("area");
  const std::array<int, 2> size = json.at("size");
  const std::string prefix = json.at("prefix");
  Assets assets;
  for (const RigAnimation& animation : rig.data->animations) {
    // Each animation with the prefix gives one picture, of its first moment, under its full name
    // with the prefix kept.
    if (!animation.name.starts_with(prefix)) continue;
    Skeleton skeleton(rig.data);
    const Bone* const followed = skeleton.FindBone(json.value("follow", kRootBone));
    if (!followed) throw std::runtime_error("the portraits follow a part that there is not");
    // Copied before the pose moves the bone, since `followed` points into the skeleton.
    const Vec2 atRest = followed->world.origin;
    PoseSkeleton(skeleton, animation.name, 0);
    // Turns a move in the rig's space into one in the drawing's: y is flipped and the scale
    // divided out. At a scale of 0.5, a move by (30, 60) shifts the box by (60, -120), so the
    // followed part keeps its place in the picture.
    const Vec2 shift = (followed->world.origin - atRest) * Vec2(1, -1) / rig.data->scale;
    const Vec2 corner = Vec2(box[0], box[1]) + shift;
    const Rect area{corner, corner + Vec2(box[2], box[3])};
    Append(assets, PictureAssets(to, fmt::format("{}_{}", name, animation.name),
                                 PaintRig(rig, skeleton, area, {size[0], size[1]})));
  }
  return assets;
}

// Each key names a picture, and its value the animations to pose for it at their start, several if
// joined as in "A+B".
Assets Thumbnails(const CompiledRig& rig, const Json& json, const std::vector<Package>& to) {
  constexpr IVec2 kSize(480, 270);
  Assets assets;
  for (const auto& [name, animation] : json.items()) {
    Skeleton skeleton(rig.data);
    PoseSkeleton(skeleton, animation.get<std::string>(), 0);
    Append(assets, PictureAssets(to, name + "_Thumbnail", PaintRig(rig, skeleton, rig.page, kSize)));
  }
  return assets;
}

Assets MakeRig(const RigSource& source, const std::string& name, const Destinations& to) {
  const CompiledRig rig = CompileRig(source);
  Assets assets;
  // Each data package gets the same skeleton and atlas text, from the one compilation above.
  for (const Package& package : to.data) {
    assets.push_back({package.name, name + ".skel.cbor", rig.skeleton});
    assets.push_back({package.name, name + ".atlas.txt", rig.atlas.text});
  }
  for (size_t page = 0; page < rig.atlas.images.size(); ++page) {
    Append(assets, PictureAssets(to.pages, AtlasPageName(name, page), rig.atlas.images[page]));
  }
  // A list that is not empty means the key is there, since DestinationsOf fills it only then.
  if (!to.portraits.empty()) Append(assets, Portraits(rig, source.json.at("portraits"), name, to.portraits));
  if (!to.thumbnails.empty()) Append(assets, Thumbnails(rig, source.json.at("thumbnails"), to.thumbnails));
  return assets;
}

}  // namespace

// Reads the source at once, but leaves the compiling and painting to the step it adds.
void PlanRig(const Source& source, Plan& plan) {
  const RigSource rig = RigSource::Read(source.file, plan.content, plan.drawings);
  const Destinations to = DestinationsOf(source, rig, plan.catalogue);
  // The JSON is taken after merging, so an edit to an extended file that alters the result changes
  // the key as well.
  const std::string key = Digest({kRevision, NamesOf(to.data), NamesOf(to.pages), NamesOf(to.portraits),
                                  source.name, rig.json.dump(), rig.drawing->Fingerprint()});
  // Captures by value: the step keeps its own copies, and a share in the drawing, after this
  // function has returned.
  plan.steps.push_back({source.file, key, [=] { return MakeRig(rig, source.name, to); }});
}

}  // namespace hm::pack
