// The uploaded copies of textures. A copy goes with its texture, or earlier when too many are off screen; one
// that was uploaded ahead stays until it has been shown.
#pragma once

#include <unordered_map>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_object.h"

namespace hm {

class GlTextures {
 public:
  // Before a list is drawn: frees what is no longer needed, then uploads what is new or changed.
  void Prepare(const DrawList& list);
  void Bind(const Texture& texture, bool minified);
  // Uploads a decoded picture before any frame shows it, so that its decoded pixels can go at once. It gets
  // room for its mipmaps, whose pixels wait for a frame that shows it small. False when it had a copy
  // already.
  bool UploadNow(Texture& texture);
  // Since the last Prepare.
  size_t UploadedBytes() const { return m_uploadedBytes; }
  // Whether anything was uploaded since the last call.
  bool UploadedSinceAsked() { return std::exchange(m_uploadedSinceAsked, false); }

 private:
  struct Copy {
    GlTexture name;
    std::weak_ptr<Texture> source;
    IVec2 size{0};
    size_t bytes = 0;
    uint64_t stamp = 0;
    uint64_t lastFrame = 0;
    bool hasLevels = false;  // room for them
    bool hasMipmaps = false;
    bool awaitsShowing = false;
  };

  Copy& Renewed(const Texture& texture);
  void ForgetTheDead();
  void Evict();
  void Upload(Texture& texture, Copy& copy, bool roomForLevels);
  void PutLevels(const Texture& texture, Copy& copy);

  std::unordered_map<const Texture*, Copy> m_copies;
  uint64_t m_frame = 0;
  size_t m_uploadedBytes = 0;
  bool m_uploadedSinceAsked = false;
};

}  // namespace hm
