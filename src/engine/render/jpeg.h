// JPEG files for Bitmap: the form of the loose pictures that players and servers supply.
#pragma once

#include <functional>

#include "engine/render/bitmap.h"

namespace hm {

inline bool IsJpeg(std::string_view file) { return file.starts_with("\xFF\xD8"); }

// Zero for a damaged header. `rowByRow` tells whether the decoder can hand out rows while it holds only a
// few: not for a progressive file, or one of several scans, which it holds whole.
IVec2 MeasureJpeg(std::string_view file, bool* rowByRow = nullptr);

// `bitmap` has the measured size.
bool ReadJpeg(std::string_view file, Bitmap& bitmap);
// Hands each row to `take` as it is decoded, top first, in `row`, which is as wide as the picture.
bool ReadJpegRows(std::string_view file, std::span<Pixel> row,
                  const std::function<void(std::span<const Pixel>)>& take);

}  // namespace hm
