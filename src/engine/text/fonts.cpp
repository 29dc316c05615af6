/*
 * Picks a face for each character, shapes runs of text with HarfBuzz and renders single glyphs
 * with FreeType. Both libraries read the same font bytes, so a glyph index from Shape is valid for
 * Rasterise with the same face. Opened faces and the one shaping buffer live in Library and are
 * reused from call to call.
 */
#include "engine/text/fonts.h"

#include <array>
#include <optional>

#include <freetype/freetype.h>
#include <hb.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"

namespace hm {
namespace {

struct FaceFile {
  const char* path;
  unsigned index;
};

constexpr unsigned kSimplifiedChinese = 2;

// In the order of Face.
constexpr std::array<FaceFile, 6> kFaceFiles{{
    {"/usr/share/fonts/truetype/vollkorn/Vollkorn-Regular.ttf", 0},
    {"/usr/share/fonts/truetype/vollkorn/Vollkorn-Bold.ttf", 0},
    {"/usr/share/fonts/truetype/vollkorn/Vollkorn-Italic.ttf", 0},
    {"/usr/share/fonts/truetype/vollkorn/Vollkorn-BoldItalic.ttf", 0},
    {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", kSimplifiedChinese},
    {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", kSimplifiedChinese},
}};

// Figures stand on the line. Letters stay unjoined, so that typing can reveal them one at a time.
constexpr hb_feature_t kFeatures[] = {
    {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

bool IsChinese(Face face) { return face >= Face::Chinese; }

// Dashes and ellipses are in both typefaces, but Chinese sets them full width and at mid height.
bool IsSharedPunctuation(char32_t codePoint) { return codePoint == U'—' || codePoint == U'…'; }

}  // namespace

struct Fonts::Library {
  struct OpenFace {
    // Members are destroyed in reverse order, so `outlines` goes before the shaper whose bytes it
    // reads.
    CHandle<hb_font_t, hb_font_destroy> shaper;
    CHandle<FT_FaceRec, FT_Done_Face>
        outlines;  // Reads the bytes that `shaper` maps; empty for a missing file.
    float emsPerUnit = 0;
  };

  OpenFace& operator[](Face face) {
    std::optional<OpenFace>& slot = faces[static_cast<size_t>(face)];
    // A failed open fills the slot too, so a missing file is reported once and not tried again.
    if (!slot) slot = Open(kFaceFiles[static_cast<size_t>(face)]);
    return *slot;
  }

  OpenFace Open(FaceFile file) {
    const CHandle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.path));
    const CHandle<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), file.index));
    OpenFace open{.emsPerUnit = 1.0f / hb_face_get_upem(face.get())};
    // The font keeps a reference to the face and the face to the blob, so the bytes outlive the
    // local handles. The font's scale stays at its units per em, so Shape multiplies by
    // `emsPerUnit`: 500 units of 1000 are 0.5 em.
    open.shaper.reset(hb_font_create(face.get()));

    unsigned length = 0;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(blob.get(), &length));
    FT_Face outlines = nullptr;
    // On failure `outlines` stays null, and Rasterise returns an empty bitmap.
    if (FT_New_Memory_Face(freeType.get(), bytes, length, file.index, &outlines) != 0) {
      LogError("Cannot read the font {}", file.path);
    }
    open.outlines.reset(outlines);
    return open;
  }

  bool Has(Face face, char32_t codePoint) {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph((*this)[face].shaper.get(), codePoint, &glyph);
  }

  // Declared before `faces` so that it is destroyed after them: FT_Done_Face needs a live library.
  CHandle<FT_LibraryRec_, FT_Done_FreeType> freeType;
  CHandle<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};
  std::array<std::optional<OpenFace>, kFaceFiles.size()> faces;
};

Fonts::Fonts() : m_library(std::make_unique<Library>()) {
  FT_Library freeType = nullptr;
  FT_Init_FreeType(&freeType);
  m_library->freeType.reset(freeType);
}

Fonts::~Fonts() = default;

Face Fonts::FaceFor(char32_t codePoint, Emphasis emphasis, Face previous) {
  const Face chinese = emphasis.bold ? Face::ChineseBold : Face::Chinese;
  // The layout passes the result back as the next `previous`, so the second dash of a pair stays
  // Chinese as well.
  if (IsChinese(previous) && IsSharedPunctuation(codePoint)) return chinese;
  const Face latin = emphasis.italic ? (emphasis.bold ? Face::BoldItalic : Face::Italic)
                                     : (emphasis.bold ? Face::Bold : Face::Regular);
  // ASCII stays Latin whether or not the face has it. A character that neither typeface has ends
  // up Chinese.
  return codePoint < 0x80 || m_library->Has(latin, codePoint) ? latin : chinese;
}

void Fonts::Shape(Face face, std::string_view text, size_t begin, size_t end,
                  std::vector<ShapedGlyph>& glyphs) {
  const Library::OpenFace& open = (*m_library)[face];
  hb_buffer_t* buffer = m_library->buffer.get();
  hb_buffer_clear_contents(buffer);
  // HarfBuzz gets the whole text and a range, so it sees the neighbours of the run, and its
  // clusters count bytes from the start of `text`, not from `begin`.
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), begin,
                     static_cast<int>(end - begin));
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  // Left unset, the language would be the machine's and choose letter forms by it.
  hb_buffer_set_language(buffer, hb_language_from_string(IsChinese(face) ? "zh-Hans" : "en", -1));
  // Fills in only what is still unset, here the script.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(open.shaper.get(), buffer, kFeatures, std::size(kFeatures));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, `codepoint` holds a glyph index, no longer a character.
    glyphs.push_back({.id = {face, static_cast<uint16_t>(infos[i].codepoint)},
                      .byte = infos[i].cluster,
                      .advance = positions[i].x_advance * open.emsPerUnit,
                      .offset = Vec2(positions[i].x_offset, positions[i].y_offset) * open.emsPerUnit});
  }
}

GlyphBitmap Fonts::Rasterise(GlyphId glyph, float pixelsPerEm, float shift) {
  FT_Face face = (*m_library)[glyph.face].outlines.get();
  if (!face) return {};
  // FreeType counts in 1/64 pixel: a shift of 1/3 becomes 21. The transform stays on the face, so
  // it is set on every call, even for no shift.
  FT_Vector move{static_cast<FT_Pos>(shift * 64), 0};
  FT_Set_Transform(face, nullptr, &move);
  // At 72 dots per inch a point is a pixel, so the size can be given in pixels.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelsPerEm * 64), 72, 72) != 0 ||
      FT_Load_Glyph(face, glyph.index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
    return {};
  }
  const FT_Bitmap& source = face->glyph->bitmap;
  GlyphBitmap bitmap{.size = {source.width, source.rows},
                     .bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top}};
  for (unsigned row = 0; row < source.rows; ++row) {
    // `pitch`, the distance between rows, can differ from the width, so the rows are packed one by
    // one.
    const uint8_t* pixels = source.buffer + row * source.pitch;
    bitmap.coverage.insert(bitmap.coverage.end(), pixels, pixels + source.width);
  }
  return bitmap;
}

}  // namespace hm
