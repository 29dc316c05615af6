// The interface atlas: the small pictures of a package, packed onto a few pages at build time so that those
// drawn one after another share a texture, and one draw call. The package keeps its names; its index says
// where each picture lies (engine/io/asset.h).
#pragma once

#include <map>
#include <string>

#include "pack/plan.h"

namespace hm::pack {

// What a package holds: its entries' names and the files of their bytes.
using PackageFiles = std::map<std::string, Path>;

// The pictures of `files` that belong on an atlas: small WebP ones, which no sampling reaches beyond.
PackageFiles AtlasPictures(const PackageFiles& files);

// The pages and the index for `pictures`, as entries of `package`. Each picture keeps a margin of its own
// edge pixels, so that filtering, and the first mipmaps, never take in a neighbour.
Assets MakeAtlas(const std::string& package, const PackageFiles& pictures);

}  // namespace hm::pack
