#include "engine/render/gl/gl_textures.h"

#include <utility>

namespace hm {
namespace {

// Room for the frames of an animation, or for the scene behind a popup.
constexpr size_t kOffScreenBytes = 24 << 20;

size_t BytesOf(std::span<const Bitmap> levels) {
  size_t bytes = 0;
  for (const Bitmap& level : levels) bytes += level.Pixels().size_bytes();
  return bytes;
}

}  // namespace

void GlTextures::Prepare(const DrawList& list) {
  ++m_frame;
  m_uploadedBytes = 0;
  ForgetTheDead();
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.state.texture) m_copies[batch.state.texture].lastFrame = m_frame;
  }
  Evict();
  for (const DrawList::Batch& batch : list.Batches()) {
    Texture* texture = batch.state.texture;
    if (!texture) continue;
    Copy& copy = Renewed(*texture);
    // The levels cost a third more memory, and a rasteriser may compile its programs anew for a texture that
    // has them, so only a picture that is shown small takes them.
    if (copy.stamp != texture->Stamp()) {
      Upload(*texture, copy, std::ranges::any_of(list.Batches(), [&](const DrawList::Batch& other) {
        return other.state.texture == texture && other.state.minified;
      }));
    }
    if (batch.state.minified && !copy.hasMipmaps) PutLevels(*texture, copy);
    copy.awaitsShowing = false;
  }
  // A small picture, or a page of them, keeps them until they are uploaded, since it may be shown smaller
  // later, as a popup is while it opens.
  for (const DrawList::Batch& batch : list.Batches()) {
    Texture* texture = batch.state.texture;
    if (texture && (!texture->HoldsSmallPictures() || m_copies.at(texture).hasMipmaps)) texture->DropLevels();
  }
}

// A picture decoded again to another size needs a copy of that size.
GlTextures::Copy& GlTextures::Renewed(const Texture& texture) {
  Copy& copy = m_copies[&texture];
  if (copy.stamp == 0 || copy.stamp == texture.Stamp() || copy.size == texture.StoredSize()) return copy;
  const uint64_t lastFrame = copy.lastFrame;
  m_copies.erase(&texture);
  Copy& renewed = m_copies[&texture];
  renewed.lastFrame = lastFrame;
  return renewed;
}

bool GlTextures::UploadNow(Texture& texture) {
  ForgetTheDead();
  Copy& copy = Renewed(texture);
  if (copy.stamp == texture.Stamp()) return false;
  Upload(texture, copy, true);
  copy.lastFrame = m_frame;
  copy.awaitsShowing = true;
  return true;
}

void GlTextures::Bind(const Texture& texture, bool minified) {
  Copy& copy = m_copies.at(&texture);
  glBindTexture(GL_TEXTURE_2D, copy.name);
  // Levels that are not sampled are left out of reach too, since a rasteriser may compile its programs anew
  // for a texture that has them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, minified ? 1000 : 0);
  if (minified && !std::exchange(copy.hasMipmaps, true)) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minified ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

// First, because a new texture may have the address of a dead one.
void GlTextures::ForgetTheDead() {
  std::erase_if(m_copies, [](const auto& entry) { return entry.second.source.expired(); });
}

// A picture uploaded ahead stays until it is shown: until then it would have waited in memory all the same.
void GlTextures::Evict() {
  const auto mayGo = [&](const Copy& copy) { return copy.lastFrame != m_frame && !copy.awaitsShowing; };
  while (true) {
    size_t offScreen = 0;
    auto oldest = m_copies.end();
    for (auto entry = m_copies.begin(); entry != m_copies.end(); ++entry) {
      if (!mayGo(entry->second)) continue;
      offScreen += entry->second.bytes;
      if (oldest == m_copies.end() || entry->second.lastFrame < oldest->second.lastFrame) oldest = entry;
    }
    if (offScreen <= kOffScreenBytes) return;
    oldest->second.source.lock()->OnEvicted();
    m_copies.erase(oldest);
  }
}

void GlTextures::Upload(Texture& texture, Copy& copy, bool roomForLevels) {
  const std::span<const uint8_t> bytes = texture.Bytes();
  const IVec2 size = texture.StoredSize();
  const bool coverage = texture.PixelFormat() == Texture::Format::Coverage;
  const GLenum layout = coverage ? GL_RED : GL_RGBA;

  BindNewTexture(copy.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (copy.stamp == 0 && roomForLevels && !texture.Levels().empty()) {
    // All the room at once, since adding levels later makes a driver copy the picture anew.
    glTexStorage2D(GL_TEXTURE_2D, 1 + texture.Levels().size(), GL_RGBA8, size.x, size.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, layout, GL_UNSIGNED_BYTE, bytes.data());
    copy.hasLevels = true;
    copy.bytes = bytes.size() + BytesOf(texture.Levels());
  } else if (copy.stamp == 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, size.x, size.y, 0, layout, GL_UNSIGNED_BYTE,
                 bytes.data());
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
      if (coverage) glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    copy.bytes = bytes.size();
  } else {
    const auto [first, end] = texture.ChangedRows();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size.x, end - first, layout, GL_UNSIGNED_BYTE,
                    bytes.data() + first * texture.RowBytes());
  }
  copy.source = texture.weak_from_this();
  copy.size = size;
  copy.stamp = texture.Stamp();
  copy.hasMipmaps = false;
  m_uploadedBytes += bytes.size();
  m_uploadedSinceAsked = true;
  texture.OnUploaded();
}

void GlTextures::PutLevels(const Texture& texture, Copy& copy) {
  if (texture.Levels().empty()) return;
  glBindTexture(GL_TEXTURE_2D, copy.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 1; const Bitmap& smaller : texture.Levels()) {
    const IVec2 size = smaller.Size();
    if (copy.hasLevels) {
      glTexSubImage2D(GL_TEXTURE_2D, level++, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                      smaller.Pixels().data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   smaller.Pixels().data());
    }
  }
  if (!std::exchange(copy.hasLevels, true)) copy.bytes += BytesOf(texture.Levels());
  copy.hasMipmaps = true;
  m_uploadedBytes += BytesOf(texture.Levels());
  m_uploadedSinceAsked = true;
}

}  // namespace hm
