// JPEG files for Bitmap: the form of the loose pictures that players and servers supply.
#pragma once

#include "engine/render/bitmap.h"

namespace hm {

inline bool IsJpeg(std::string_view file) { return file.starts_with("\xFF\xD8"); }

// Zero for a damaged header.
IVec2 MeasureJpeg(std::string_view file);

// `bitmap` has the measured size.
bool ReadJpeg(std::string_view file, Bitmap& bitmap);

}  // namespace hm
