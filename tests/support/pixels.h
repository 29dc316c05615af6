// Comparing drawn colours, which differ a little between graphics drivers.
#pragma once

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>

#include <gmock/gmock.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

#include "engine/render/bitmap.h"

namespace hm {

inline void PrintTo(Pixel pixel, std::ostream* out) {
  *out << "rgb(" << +pixel.r << ", " << +pixel.g << ", " << +pixel.b << ")";
}

MATCHER_P2(IsPixelNear, expected, tolerance, "looks like " + testing::PrintToString(expected)) {
  return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
         std::abs(arg.b - expected.b) <= tolerance;
}

// Alpha is not compared.
inline auto LooksLike(Pixel expected, int tolerance = 3) { return IsPixelNear(expected, tolerance); }

// A PNG of any size whose pixels are worked out a row at a time, so that a picture of millions of pixels is
// never held: of one colour, it is a few hundred kilobytes. Empty when libpng fails.
inline std::string WritePng(IVec2 size, const std::function<Pixel(int x, int y)>& colour,
                            bool interlaced = false) {
  std::string file;
  std::vector<Pixel> row(size.x);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng leaves a failed call by longjmp, past nothing that needs destroying.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &file,
      [](png_structp out, png_bytep bytes, size_t length) {
        static_cast<std::string*>(png_get_io_ptr(out))->append(reinterpret_cast<const char*>(bytes), length);
      },
      nullptr);
  png_set_IHDR(png, info, size.x, size.y, 8, PNG_COLOR_TYPE_RGBA,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // Each pass of an interlaced picture is handed every row, and takes the pixels that belong to it.
  for (int pass = png_set_interlace_handling(png); pass > 0; --pass) {
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) row[x] = colour(x, y);
      png_write_row(png, reinterpret_cast<png_const_bytep>(row.data()));
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

inline std::string OneColourPng(IVec2 size, Pixel colour, bool interlaced = false) {
  return WritePng(size, [colour](int, int) { return colour; }, interlaced);
}

// Baseline, or progressive, which its decoder holds whole.
inline std::string OneColourJpeg(IVec2 size, Pixel colour, bool progressive = false) {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&jpeg, &bytes, &length);
  jpeg.image_width = size.x;
  jpeg.image_height = size.y;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  if (progressive) jpeg_simple_progression(&jpeg);
  jpeg_start_compress(&jpeg, true);
  std::vector<JSAMPLE> row;
  for (int x = 0; x < size.x; ++x) row.insert(row.end(), {colour.r, colour.g, colour.b});
  JSAMPROW rows[] = {row.data()};
  while (jpeg.next_scanline < jpeg.image_height) jpeg_write_scanlines(&jpeg, rows, 1);
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::string file(reinterpret_cast<const char*>(bytes), length);
  std::free(bytes);
  return file;
}

// Lossy and opaque, which its decoder reduces as it goes.
inline std::string OneColourWebp(IVec2 size, Pixel colour) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < size.x * size.y; ++i) pixels.insert(pixels.end(), {colour.r, colour.g, colour.b});
  uint8_t* bytes = nullptr;
  const size_t length = WebPEncodeRGB(pixels.data(), size.x, size.y, size.x * 3, 90, &bytes);
  std::string file(reinterpret_cast<const char*>(bytes), length);
  WebPFree(bytes);
  return file;
}

}  // namespace hm
