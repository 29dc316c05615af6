#include "engine/render/sprite.h"

#include "engine/io/asset.h"

namespace hm {

std::shared_ptr<Sprite> Sprite::Decode(AssetData data) {
  auto texture = Texture::FromFile(std::move(data.origin), std::move(data.bytes));
  return texture ? std::make_shared<Sprite>(std::move(texture), std::move(data.name)) : nullptr;
}

}  // namespace hm
