// The layers of the envelope in which game-server calls travel, as the game and the server both use them.
//
//   request   Seal(WrapPayload(JSON)), with the checksum of the unsealed payload in the address
//   reply     zlib(JSON with "call_data": Seal(JSON)), with the checksum of those bytes in "GB_CHECKSUM"
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

// An AES-256 key and its vector, each in Base64.
struct PayloadKey {
  bool IsValid() const;

  // Text to Base64 ciphertext and back. Nothing with a key that is not valid, or for a text it did not seal.
  std::optional<std::string> Seal(std::string_view text) const;
  std::optional<std::string> Open(std::string_view sealed) const;

  std::string key, iv;
};

// {"GB_ZIP_DATA": Base64(zlib(body))} and back.
std::string WrapPayload(std::string_view body);
std::optional<std::string> UnwrapPayload(std::string_view payload);

namespace KorvBaseUtilities {

// Forty lower-case hex digits.
std::string calculateServerChecksum(std::string_view data, std::string_view salt);

}  // namespace KorvBaseUtilities
}  // namespace hm::inline KorvBase
