#include "engine/render/gl/gl_textures.h"

#include <utility>

namespace hm {
namespace {

// Room for the frames of an animation, or for the scene behind a popup.
constexpr size_t kOffScreenBytes = 24 << 20;

}  // namespace

void GlTextures::Prepare(const DrawList& list) {
  ++m_frame;
  // First, because a new texture may have the address of a dead one.
  std::erase_if(m_copies, [](const auto& entry) { return entry.second.source.expired(); });
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.state.texture) m_copies[batch.state.texture].lastFrame = m_frame;
  }
  Evict();
  for (const DrawList::Batch& batch : list.Batches()) {
    Texture* texture = batch.state.texture;
    if (!texture || m_copies[texture].stamp == texture->Stamp()) continue;
    // The levels cost a third more memory, so only a picture that is shown small takes them.
    Upload(*texture, m_copies[texture],
           std::ranges::any_of(list.Batches(), [&](const DrawList::Batch& other) {
             return other.state.texture == texture && other.state.minified;
           }));
  }
}

void GlTextures::UploadNow(Texture& texture) {
  // A copy left by a dead texture at the same address.
  if (const auto found = m_copies.find(&texture);
      found != m_copies.end() && found->second.source.lock().get() != &texture) {
    m_copies.erase(found);
  }
  Copy& copy = m_copies[&texture];
  if (copy.stamp != texture.Stamp()) Upload(texture, copy, false);
  copy.lastFrame = m_frame;
}

void GlTextures::Bind(const Texture& texture, bool minified) {
  Copy& copy = m_copies.at(&texture);
  glBindTexture(GL_TEXTURE_2D, copy.name);
  if (minified && !std::exchange(copy.hasMipmaps, true)) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minified ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

void GlTextures::Evict() {
  while (true) {
    size_t offScreen = 0;
    auto oldest = m_copies.begin();
    for (auto entry = m_copies.begin(); entry != m_copies.end(); ++entry) {
      if (entry->second.lastFrame != m_frame) offScreen += entry->second.bytes;
      if (entry->second.lastFrame < oldest->second.lastFrame) oldest = entry;
    }
    if (offScreen <= kOffScreenBytes) return;
    oldest->second.source.lock()->OnEvicted();
    m_copies.erase(oldest);
  }
}

void GlTextures::Upload(Texture& texture, Copy& copy, bool withLevels) {
  const std::span<const uint8_t> bytes = texture.Bytes();
  const IVec2 size = texture.Size();
  const bool coverage = texture.PixelFormat() == Texture::Format::Coverage;
  const GLenum layout = coverage ? GL_RED : GL_RGBA;

  size_t levelBytes = 0;
  BindNewTexture(copy.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (copy.stamp == 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, size.x, size.y, 0, layout, GL_UNSIGNED_BYTE,
                 bytes.data());
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
      if (coverage) glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    if (withLevels) {
      for (int level = 1; const Bitmap& smaller : texture.Levels()) {
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, smaller.Size().x, smaller.Size().y, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, smaller.Pixels().data());
        levelBytes += smaller.Pixels().size_bytes();
      }
    }
  } else {
    const auto [first, end] = texture.ChangedRows();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size.x, end - first, layout, GL_UNSIGNED_BYTE,
                    bytes.data() + first * texture.RowBytes());
  }
  copy.source = texture.weak_from_this();
  copy.bytes = bytes.size() + levelBytes;
  copy.stamp = texture.Stamp();
  copy.hasMipmaps = levelBytes > 0;
  texture.OnUploaded();
}

}  // namespace hm
