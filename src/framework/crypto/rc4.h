// The RC4 stream cipher with its first bytes dropped. Every call restarts the same keystream, so it obscures
// data and protects nothing; no file or message of the game uses it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

class RC4 {
 public:
  // Raises std::invalid_argument for an empty key.
  explicit RC4(std::string_view key, size_t dropCount = 768);

  std::string Crypt(std::string_view bytes) const;
  std::string Encrypt(std::string_view bytes) const { return Crypt(bytes); }
  std::string Decrypt(std::string_view bytes) const { return Crypt(bytes); }
  std::string DecryptString(std::string_view bytes) const { return Crypt(bytes); }

 private:
  uint8_t NextByte();

  std::array<uint8_t, 256> m_s;
  uint8_t m_baseI = 0, m_baseJ = 0;
};

}  // namespace hm::inline KorvBase
