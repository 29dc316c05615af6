// How a dictionary becomes the text of a save file, and back. Any thread may call these.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/services/dictionary_extended.h"

namespace hm::inline KorvBase {

enum class SaveEncoding {
  Plain,      // Base64(JSON)
  Encrypted,  // Encrypt(Base64(gzip(JSON)))
};

class DamagedSaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string EncodeSave(const Json& dictionary, SaveEncoding encoding);

// Raises DamagedSaveError, whose message names the step that failed.
DictionaryExtended DecodeSave(std::string_view text, SaveEncoding encoding);

}  // namespace hm::inline KorvBase
