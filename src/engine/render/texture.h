// Pixels that can be drawn. A texture needs no graphics context: a file is decoded, and pixels are uploaded,
// only when a frame that shows them is really drawn. Shared by whatever shows it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace hm {

// Texture coordinates run from (0, 0) at the picture's top left to (1, 1) at its bottom right.
inline constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

class Texture;

// What a picture is drawn from: a whole texture, or one region of an atlas page. The texture coordinates that
// come with it run over that part alone, from (0, 0) to (1, 1).
struct TexturePart {
  static constexpr int kWhole = -1;

  // NOLINTNEXTLINE(google-explicit-constructor): any texture is also the part that is all of it.
  TexturePart(Texture* whole = nullptr) : texture(whole) {}
  TexturePart(Texture* page, int part) : texture(page), region(part) {}

  Texture* texture;
  int region = kWhole;
};

class Texture : public std::enable_shared_from_this<Texture> {
  struct Key {};

 public:
  enum class Format {
    Picture,   // four bytes a pixel, premultiplied
    Opaque,    // four bytes a pixel, the last always 255: video
    Coverage,  // one byte a pixel, drawn as white with that alpha: glyphs
  };

  // A range of rows, from `first` up to but without `end`.
  struct Rows {
    int first = 0, end = 0;
  };

  // A rectangle of an atlas page that is a picture of its own, in pixels from the page's top left.
  struct Region {
    IVec2 origin{0}, size{0};
  };

  // Reads the file again, as it was; nothing when it can no longer be read.
  using Source = std::function<std::optional<std::string>()>;

  // Null, with an error logged under `name`, when the file is no PNG or WebP picture. A region that reaches
  // outside it is kept empty. With `again`, the file is not kept once it has been decoded, but read again
  // when the pixels are needed anew; a file that can no longer be read is reported as damaged.
  static std::shared_ptr<Texture> FromFile(std::string name, std::string file,
                                           std::vector<Region> regions = {}, Source again = {});
  // A picture from outside the game, shown at most as large as fills `box`, in pixels of the 1920x1080
  // design, by `fit`: it is never held larger than that, times what the window shows a pixel of the design
  // at, and is reduced as it is decoded, so that a file of any size costs no more. The file is dropped once
  // decoded. Null, with a warning under `name` that says why, when it is no picture or one too large to read.
  static std::shared_ptr<Texture> FromOutside(std::string name, std::string file, Vec2 box, Bitmap::Fit fit);
  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap);
  // All zero until it is edited.
  static std::shared_ptr<Texture> Blank(IVec2 size, Format format);

  Texture(Key, IVec2 size, Format format);
  ~Texture();

  // In the picture's own pixels, whatever was decoded of them.
  IVec2 Size() const { return m_size; }
  Format PixelFormat() const { return m_format; }
  int RowBytes() const { return m_size.x * (m_format == Format::Coverage ? 1 : 4); }

  // All the bytes of a blank texture, top row first, to be written at once. Only `changed` is uploaded again.
  std::span<uint8_t> Edit(Rows changed);
  std::span<uint8_t> Edit() { return Edit({0, m_size.y}); }

  // False while a file is still to be decoded; until then it counts as translucent all over.
  bool IsReady() const { return m_ready; }
  bool IsOpaque() const { return m_format == Format::Opaque; }
  // The texture coordinates outside which everything is transparent.
  const Rect& VisibleBounds() const { return m_visibleBounds; }

  // The same for each region, with TexturePart::kWhole for the whole texture. The coordinates are the page's.
  int RegionCount() const { return static_cast<int>(m_regions.size()); }
  IVec2 SizeOf(int region) const {
    return region == TexturePart::kWhole ? m_size : m_regions[region].pixels.size;
  }
  const Rect& UvOf(int region) const {
    return region == TexturePart::kWhole ? kWholeTexture : m_regions[region].uv;
  }
  bool IsOpaque(int region) const {
    return region == TexturePart::kWhole ? IsOpaque() : m_ready && m_regions[region].opaque;
  }
  const Rect& VisibleBounds(int region) const {
    return region == TexturePart::kWhole ? m_visibleBounds : m_regions[region].visibleBounds;
  }
  // Differs between any two textures and between any two contents of one.
  uint64_t Stamp() const { return m_stamp; }

  // The rest is for the renderer. A file is decoded on a thread of its own; FinishDecoding says whether it is
  // ready. A large picture gets its mipmaps there only once it has been shown small, or is about to be, so
  // that one never shown small is not held a third larger.
  void ShownSmall() { m_shownSmall = true; }
  // How many screen pixels one of its pixels has covered at most, along any direction; infinity when that
  // cannot be told. A picture decoded to fewer pixels than that asks to be decoded again, whole.
  void ShownAt(float magnification);
  bool WantsSharper() const { return m_wantsSharper; }
  // `windowScale` is what a window shows a pixel of the 1920x1080 design at. A large picture that has been
  // shown no larger than that, on a window smaller than the design, is decoded to that scale: a picture made
  // for the design then has no more pixels than the window can show. Any other is decoded whole, also small
  // pictures and pages of them, whose fine lines would blur. False when no decoding started, as there was
  // one already or there is no file.
  bool StartDecoding(float windowScale);
  bool StartDecoding() { return StartDecoding(m_windowScale); }
  // Whether it is a picture of at most kAlwaysWithLevels pixels, or a page of such pictures: those may be
  // shown smaller at any time, as a popup is while it opens, and keep their mipmaps.
  static constexpr int kAlwaysWithLevels = 512 * 512;
  bool HoldsSmallPictures() const;
  bool FinishDecoding(bool wait);
  // Waits for the decoding no longer than until `deadline`, and says whether it is ready. A picture waited
  // for, by either, is decoded at once, whatever room the others hold.
  bool FinishDecoding(std::chrono::steady_clock::time_point deadline);
  // Waits for the decoding where needed. What is uploaded is this many pixels, which a picture decoded to a
  // smaller scale has fewer of than its Size.
  std::span<const uint8_t> Bytes();
  IVec2 StoredSize() const { return m_storedSize; }
  Rows ChangedRows() const { return m_changed; }
  // Smaller copies of a picture, each half the one before, down to a pixel. A file's are made on its decoding
  // thread, so that no frame waits while a picture shown small gets its mipmaps. Empty for a blank texture,
  // and once the renderer has dropped them.
  std::span<const Bitmap> Levels() const { return m_levels; }
  void DropLevels() { m_levels = {}; }
  // Frees the pixels if the file can bring them back; the levels stay until they are dropped.
  void OnUploaded();
  void OnEvicted();

 private:
  struct Examined;
  struct Decoding;

  struct Part {
    Region pixels;
    Rect uv, visibleBounds;
    bool opaque = false;
  };

  void Adopt(Examined picture);
  // The most of its own size that it is held at, which only a picture from outside has below 1.
  float Ceiling() const { return m_shownAtMost > 0 ? std::min(1.0f, m_shownAtMost * m_windowScale) : 1; }
  std::span<uint8_t> Storage();
  // Whether the pixels can be freed, since a file brings them back.
  bool Decodes() const { return !m_file.empty() || m_again; }

  std::string m_name;
  std::string m_file;
  Source m_again;
  Bitmap m_pixels;
  std::vector<Bitmap> m_levels;
  std::vector<uint8_t> m_coverage;
  IVec2 m_size;
  IVec2 m_storedSize;
  Format m_format;
  Rect m_visibleBounds = kWholeTexture;
  std::vector<Part> m_regions;
  bool m_ready = true;
  bool m_shownSmall = false;
  bool m_wantsSharper = false;
  float m_largestShown = -1;  // none yet
  float m_windowScale = 1;
  float m_decodedScale = 1;
  float m_shownAtMost = 0;  // of its own size on the design, for a picture from outside; 0 for any other
  Rows m_changed;
  uint64_t m_stamp;
  std::unique_ptr<Decoding> m_decoding;  // last, since it reads the file
};

}  // namespace hm
