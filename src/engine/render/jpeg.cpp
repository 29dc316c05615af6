/*
 * Decodes JPEG files held in memory, through libjpeg. Measuring, reading whole and reading by rows
 * share one helper, which sets up the decoder, reads the header, runs the caller's step and frees
 * the decoder. A fatal error at any stage jumps back into the helper, which then returns false.
 */
#include "engine/render/jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace hm {
namespace {

// libjpeg leaves a failed call by longjmp, so `use` may hold nothing that needs destroying.
bool WithJpeg(std::string_view file, const auto& use) {
  std::jmp_buf failure;
  jpeg_error_mgr errors;
  // Creating the decoder clears this struct but keeps these two fields, so even a failure during
  // creation finds its handler.
  jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors), .client_data = &failure};
  errors.output_message = [](j_common_ptr) {};
  // The library's own handler ends the process, so this one must not return either.
  errors.error_exit = [](j_common_ptr info) {
    std::longjmp(*static_cast<std::jmp_buf*>(info->client_data), 1);
  };
  // Zero on the first pass, and 1 when the handler jumps here.
  if (setjmp(failure)) {
    jpeg_destroy_decompress(&jpeg);
    return false;
  }
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(file.data()), file.size());
  jpeg_read_header(&jpeg, true);
  use(jpeg);
  jpeg_destroy_decompress(&jpeg);
  return true;
}

}  // namespace

IVec2 MeasureJpeg(std::string_view file, bool* rowByRow) {
  IVec2 size{0};
  WithJpeg(file, [&](jpeg_decompress_struct& jpeg) {
    // Reached only once the header has been read, so a damaged one leaves the size zero.
    size = {jpeg.image_width, jpeg.image_height};
    if (rowByRow) *rowByRow = !jpeg_has_multiple_scans(&jpeg);
  });
  return size;
}

bool ReadJpeg(std::string_view file, Bitmap& bitmap) {
  return WithJpeg(file, [&](jpeg_decompress_struct& jpeg) {
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    for (int y = 0; y < bitmap.Size().y; ++y) {
      auto* row = reinterpret_cast<JSAMPLE*>(&bitmap.At(0, y));
      jpeg_read_scanlines(&jpeg, &row, 1);
    }
  });
}

bool ReadJpegRows(std::string_view file, std::span<Pixel> row,
                  const std::function<void(std::span<const Pixel>)>& take) {
  bool fits = false;
  return WithJpeg(file,
                  [&](jpeg_decompress_struct& jpeg) {
                    jpeg.out_color_space = JCS_EXT_RGBA;
                    jpeg_start_decompress(&jpeg);
                    // The width is known only after the start. On a mismatch no row is decoded, as
                    // a wider picture would overrun the buffer.
                    fits = jpeg.output_width == row.size();
                    auto* samples = reinterpret_cast<JSAMPLE*>(row.data());
                    while (fits && jpeg.output_scanline < jpeg.output_height) {
                      jpeg_read_scanlines(&jpeg, &samples, 1);
                      take(row);
                    }
                  }) &&
         fits;
}

}  // namespace hm
