// A string's characters as the unsigned bytes that C libraries take.
#pragma once

#include <string>
#include <string_view>

namespace hm::inline KorvBase {

inline const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

inline unsigned char* WritableBytes(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace hm::inline KorvBase
