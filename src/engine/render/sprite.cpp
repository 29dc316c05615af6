/*
 * Builds sprites on top of textures, either one per file or many cut from one page. DecodePage
 * makes the page first, then Cut hands out pictures that share its texture and differ only in
 * region index.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"

namespace hm {

std::shared_ptr<Sprite> Sprite::Decode(AssetData data) {
  auto texture = Texture::FromFile(std::move(data.origin), std::move(data.bytes), {}, std::move(data.again));
  return texture ? std::make_shared<Sprite>(std::move(texture), std::move(data.name)) : nullptr;
}

std::shared_ptr<Sprite> Sprite::DecodePage(AssetData data, std::span<const PageRegion> regions) {
  std::vector<Texture::Region> areas;
  for (const PageRegion& region : regions) areas.push_back({region.origin, region.size});
  auto texture =
      Texture::FromFile(data.origin, std::move(data.bytes), std::move(areas), std::move(data.again));
  if (!texture) return nullptr;
  // The texture keeps a misfitting region as an empty one, so indices still match `regions`; a
  // width of 0 marks it here and makes Cut return null.
  for (int region = 0; region < texture->RegionCount(); ++region) {
    if (texture->SizeOf(region).x == 0)
      LogError("{}: the picture {} reaches outside", data.origin, regions[region].entry);
  }
  return std::make_shared<Sprite>(std::move(texture), std::move(data.name));
}

std::shared_ptr<Sprite> Sprite::Cut(const std::shared_ptr<Sprite>& page, std::string name, size_t region) {
  const Texture& texture = *page->GetTexture();
  // The index is checked first, since SizeOf does not check it.
  if (region >= size_t(texture.RegionCount()) || texture.SizeOf(int(region)).x == 0) return nullptr;
  auto picture = std::make_shared<Sprite>(page->GetTexture(), std::move(name), static_cast<int>(region));
  picture->m_page = page;
  return picture;
}

}  // namespace hm
