#include "pack/image.h"

#include <algorithm>
#include <stdexcept>

#include <png.h>
#include <webp/encode.h>

#include "engine/core/c_handle.h"

namespace hm::pack {
namespace {

// Masks off the alpha byte and keeps the colour.
constexpr uint32_t kColor = 0x00FFFFFF;

// Divides each channel by alpha, rounding to nearest: alpha 128 and channel 64 give (16320 + 64) /
// 128 = 128. Alpha 0 would divide by zero, and 255 changes nothing. The minimum keeps a channel
// that exceeds its alpha from spilling into the next one.
uint32_t Unpremultiplied(uint32_t pixel) {
  const uint32_t alpha = pixel >> 24;
  if (alpha == 0 || alpha == 255) return pixel;
  const auto channel = [&](int shift) {
    return std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha) << shift;
  };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

// A clear pixel takes the colour of its most opaque neighbour, or bilinear filtering would darken every edge.
Image WithStraightAlpha(const Image& image) {
  Image straight = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t pixel = image.At(x, y);
      if (pixel != 0) {
        straight.At(x, y) = Unpremultiplied(pixel);
        continue;
      }
      for (int v = std::max(y - 1, 0); v < std::min(y + 2, image.height); ++v) {
        for (int u = std::max(x - 1, 0); u < std::min(x + 2, image.width); ++u) {
          // Alpha is the top byte, so the greatest number is the most opaque pixel: 0xFF000010
          // beats 0x80400000. Reading from `image` and not from `straight` keeps filled-in colours
          // from spreading further than one pixel.
          pixel = std::max(pixel, image.At(u, v));
        }
      }
      // The mask leaves alpha at 0, so the pixel stays invisible and just its colour changes. With
      // nothing but clear neighbours it remains 0.
      straight.At(x, y) = Unpremultiplied(pixel) & kColor;
    }
  }
  return straight;
}

// The encoder hands over its output in pieces, and custom_ptr carries the string that collects
// them. Returning 0 would abort the encoding.
int AppendTo(const uint8_t* data, size_t size, const WebPPicture* picture) {
  static_cast<std::string*>(picture->custom_ptr)->append(reinterpret_cast<const char*>(data), size);
  return 1;
}

}  // namespace

Image Halved(const Image& image) {
  Image half((image.width + 1) / 2, (image.height + 1) / 2);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      // An odd last column or row pairs with itself: width 5 gives 3 columns, and for x = 2 both
      // `right` and 2 * x are 4.
      const int right = std::min(2 * x + 1, image.width - 1), below = std::min(2 * y + 1, image.height - 1);
      const uint32_t block[] = {image.At(2 * x, 2 * y), image.At(right, 2 * y), image.At(2 * x, below),
                                image.At(right, below)};
      for (const int shift : {0, 8, 16, 24}) {
        // Starting at 2 rounds the quarter to nearest: 1, 1, 0, 0 sum to 4 and give 1. Four times
        // 255 gives 1022 / 4 = 255, so no channel overflows.
        uint32_t sum = 2;
        for (const uint32_t pixel : block) sum += pixel >> shift & 255;
        half.At(x, y) |= sum / 4 << shift;
      }
    }
  }
  return half;
}

// Lossy WebP bands our dark gradients and is no faster. The least lossless effort packs them as tightly as
// the next, and decodes in less than half the time of PNG.
std::string EncodeWebp(const Image& image) { return EncodeStraightWebp(WithStraightAlpha(image)); }

std::string EncodeStraightWebp(const Image& image) {
  WebPConfig config;
  WebPPicture storage;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 0) || !WebPPictureInit(&storage)) {
    throw std::runtime_error("the WebP library does not match its headers");
  }
  // Otherwise the encoder may alter the colour under clear pixels, undoing what WithStraightAlpha
  // put there.
  config.exact = 1;

  Image straight = image;
  std::string bytes;
  const CHandle<WebPPicture, WebPPictureFree> picture(&storage);
  picture->use_argb = 1;
  picture->width = picture->argb_stride = image.width;
  picture->height = image.height;
  // The picture borrows these pixels, so `straight` must outlive the encoding. The stride set
  // above counts pixels, not bytes.
  picture->argb = straight.pixels.data();
  picture->writer = AppendTo;
  picture->custom_ptr = &bytes;
  if (!WebPEncode(&config, picture.get())) throw std::runtime_error("the picture is empty or too large");
  return bytes;
}

std::string EncodePng(const Image& image) {
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(image.width),
                .height = static_cast<png_uint_32>(image.height),
                .format = PNG_FORMAT_BGRA};
  // This is an upper bound, so one call is enough. The call then sets `size` to the bytes really
  // used, and the string is cut to that.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, WithStraightAlpha(image).pixels.data(), 0,
                                 nullptr)) {
    throw std::runtime_error(png.message);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace hm::pack
