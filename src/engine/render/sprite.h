// A picture as an asset: a texture with a size in the world and its pivot at the centre.
#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace hm {

struct AssetData;

class Sprite {
 public:
  static constexpr float kPixelsPerUnit = 100;
  static constexpr std::string_view kExtensions[] = {".png", ".webp", ".jpg"};

  // Null, with an error logged, when the asset is no picture.
  static std::shared_ptr<Sprite> Decode(AssetData data);

  explicit Sprite(std::shared_ptr<Texture> texture, std::string name = {})
      : m_texture(std::move(texture)), m_name(std::move(name)) {}

  const std::string& Name() const { return m_name; }
  const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
  Vec2 PixelSize() const { return m_texture->Size(); }
  // In units, about the pivot.
  Rect Bounds() const {
    const Vec2 half = PixelSize() / (2 * kPixelsPerUnit);
    return {-half, half};
  }

 private:
  std::shared_ptr<Texture> m_texture;
  std::string m_name;
};

}  // namespace hm
