// A picture as an asset: a texture, or a region of an atlas page, with a size in the world and its pivot at
// the centre.
#pragma once

#include <memory>
#include <string>

#include "engine/io/asset.h"
#include "engine/render/texture.h"

namespace hm {

class Sprite {
 public:
  static constexpr float kPixelsPerUnit = 100;
  static constexpr std::string_view kExtensions[] = {".png", ".webp", ".jpg"};

  // Null, with an error logged, when the asset is no picture.
  static std::shared_ptr<Sprite> Decode(AssetData data);
  // An atlas page, whose regions are pictures of their own. A region that does not fit is logged and gives
  // no picture.
  static std::shared_ptr<Sprite> DecodePage(AssetData data, std::span<const PageRegion> regions);
  // The picture `name` in the region of a page.
  static std::shared_ptr<Sprite> Cut(const std::shared_ptr<Sprite>& page, std::string name, size_t region);

  explicit Sprite(std::shared_ptr<Texture> texture, std::string name = {}, int region = TexturePart::kWhole)
      : m_texture(std::move(texture)), m_name(std::move(name)), m_region(region) {}

  const std::string& Name() const { return m_name; }
  // The whole texture, which an atlas page shares with other pictures: draw Part().
  const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
  TexturePart Part() const { return {m_texture.get(), m_region}; }
  Vec2 PixelSize() const { return m_texture->SizeOf(m_region); }
  // In units, about the pivot.
  Rect Bounds() const {
    const Vec2 half = PixelSize() / (2 * kPixelsPerUnit);
    return {-half, half};
  }

 private:
  std::shared_ptr<Texture> m_texture;
  std::string m_name;
  int m_region;
  // Keeps the page findable while any of its pictures lives, so that a picture loaded later shares its
  // texture.
  std::shared_ptr<const Sprite> m_page;
};

}  // namespace hm
