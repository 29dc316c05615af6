// The uploaded copies of textures. A copy goes with its texture, or earlier when too many are off screen.
#pragma once

#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_object.h"

namespace hm {

class GlTextures {
 public:
  // Before a list is drawn: frees what is no longer needed, then uploads what is new or changed.
  void Prepare(const DrawList& list);
  void Bind(const Texture& texture, bool minified);
  // Uploads a decoded picture before any frame shows it, so that its decoded pixels can go at once.
  void UploadNow(Texture& texture);

 private:
  struct Copy {
    GlTexture name;
    std::weak_ptr<Texture> source;
    size_t bytes = 0;
    uint64_t stamp = 0;
    uint64_t lastFrame = 0;
    bool hasMipmaps = false;
  };

  void Evict();
  static void Upload(Texture& texture, Copy& copy, bool withLevels);

  std::unordered_map<const Texture*, Copy> m_copies;
  uint64_t m_frame = 0;
};

}  // namespace hm
