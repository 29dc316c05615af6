// Pixels that can be drawn. A texture needs no graphics context: a file is decoded, and pixels are uploaded,
// only when a frame that shows them is really drawn. Shared by whatever shows it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/bitmap.h"

namespace hm {

// Texture coordinates run from (0, 0) at the picture's top left to (1, 1) at its bottom right.
inline constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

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

  // Null, with an error logged under `name`, when the file is no PNG or WebP picture.
  static std::shared_ptr<Texture> FromFile(std::string name, std::string file);
  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap);
  // All zero until it is edited.
  static std::shared_ptr<Texture> Blank(IVec2 size, Format format);

  Texture(Key, IVec2 size, Format format);
  ~Texture();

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
  // Differs between any two textures and between any two contents of one.
  uint64_t Stamp() const { return m_stamp; }

  // The rest is for the renderer. A file is decoded on a thread of its own; FinishDecoding says whether it is
  // ready.
  void StartDecoding();
  bool FinishDecoding(bool wait);
  // Waits for the decoding where needed.
  std::span<const uint8_t> Bytes();
  Rows ChangedRows() const { return m_changed; }
  // Frees the pixels if the file can bring them back.
  void OnUploaded();
  void OnEvicted() { m_ready = m_file.empty(); }

 private:
  struct Examined;
  struct Decoding;

  void Adopt(Examined picture);
  std::span<uint8_t> Storage();

  std::string m_name;
  std::string m_file;
  Bitmap m_pixels;
  std::vector<uint8_t> m_coverage;
  IVec2 m_size;
  Format m_format;
  Rect m_visibleBounds = kWholeTexture;
  bool m_ready = true;
  Rows m_changed;
  uint64_t m_stamp;
  std::unique_ptr<Decoding> m_decoding;  // last, since it reads the file
};

}  // namespace hm
