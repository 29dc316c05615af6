// AES in CBC mode with the caller's key and vector: the cipher of the game server's envelope.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

class AesEncryption {
 public:
  AesEncryption(std::string key, std::string iv) : m_key(std::move(key)), m_iv(std::move(iv)) {}

  const std::string& Key() const { return m_key; }
  const std::string& IV() const { return m_iv; }

  // Nothing, after a console line, when the key or vector does not fit.
  std::optional<std::string> EncryptStringToBase64_Aes(std::string_view plainText) const;
  // Takes raw bytes, not Base64. Raises CryptographicError.
  std::string DecryptStringFromBytes_Aes(std::string_view cipherText) const;

 private:
  std::string m_key, m_iv;
};

}  // namespace hm::inline KorvBase
