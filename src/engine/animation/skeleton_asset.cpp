/*
 * Joins a rig's data with the textures of its atlas pages, and gives null unless all the pages it
 * counts are there. Load fetches the texts and pages by address and passes them to Create, which
 * parses and checks them.
 */
#include "engine/animation/skeleton_asset.h"

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/render/sprite.h"

namespace hm {

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Create(const TextAsset& skeleton, AtlasAsset atlas) {
  auto data =
      SkeletonData::Load(skeleton.name.substr(0, skeleton.name.rfind(".skel")), skeleton.text, atlas.text);
  if (!data) return nullptr;
  for (int page = 0; page < data->pageCount; ++page) {
    // A page can be lacking because the list is too short or because its entry has no texture.
    // Pages beyond the rig's count are let through.
    if (page < std::ssize(atlas.pages) && atlas.pages[page].texture) continue;
    LogError("The rig {} lacks page {} of its {}", data->name, page + 1, data->pageCount);
    return nullptr;
  }
  return std::make_shared<SkeletonDataAsset>(SkeletonDataAsset{std::move(data), std::move(atlas.pages)});
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Load(Assets& assets, const std::string& address) {
  const auto skeleton = assets.Load<TextAsset>(address + ".skel");
  const auto atlasText = skeleton ? assets.Load<TextAsset>(address + ".atlas") : nullptr;
  if (!atlasText) return nullptr;

  AtlasAsset atlas{atlasText->text};
  for (const auto& page : LoadPages(assets, address)) atlas.pages.push_back({page->GetTexture()});
  return Create(*skeleton, std::move(atlas));
}

std::vector<std::shared_ptr<Sprite>> SkeletonDataAsset::LoadPages(Assets& assets, std::string address) {
  // Replaces the three letters and keeps the colon: "STEMrig:door" becomes "STEMtex:door". Other
  // addresses stay as they are.
  if (const size_t stem = address.find("rig:"); stem != std::string::npos) address.replace(stem, 3, "tex");
  std::vector<std::shared_ptr<Sprite>> pages;
  // The number of pages found so far picks the next name. The first name not found ends the list,
  // so a gap hides the pages after it.
  while (auto page = assets.TryLoad<Sprite>(AtlasPageName(address, pages.size())))
    pages.push_back(std::move(page));
  return pages;
}

}  // namespace hm
