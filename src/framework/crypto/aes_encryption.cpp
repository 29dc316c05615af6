/*
 * Runs text through BlockCipher in AES-CBC mode with the stored key and vector. Encryption adds
 * Base64 and turns exceptions into an empty result, while decryption takes raw bytes and lets
 * CryptographicError reach the caller.
 */
#include "framework/crypto/aes_encryption.h"

#include "engine/core/log.h"
#include "framework/crypto/block_cipher.h"
#include "framework/crypto/encodings.h"

namespace hm::inline KorvBase {

std::optional<std::string> AesEncryption::EncryptStringToBase64_Aes(std::string_view plainText) const {
  try {
    return EncodeBase64(BlockCipher{BlockCipher::Kind::AesCbc, m_key, m_iv}.Encrypt(plainText));
  } catch (const CryptographicError& error) {
    LogInfo("A Cryptographic error occurred: {}", error.what());
  } catch (const std::exception& error) {
    LogInfo("An error occurred: {}", error.what());
  }
  return std::nullopt;
}

std::string AesEncryption::DecryptStringFromBytes_Aes(std::string_view cipherText) const {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string text = BlockCipher{BlockCipher::Kind::AesCbc, m_key, m_iv}.Decrypt(cipherText);
  // A plain text that starts with the UTF-8 byte order mark loses those three bytes, so the result
  // starts at the first real character.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

}  // namespace hm::inline KorvBase
