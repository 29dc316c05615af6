/*
 * Encrypts strings under a key derived from SecurityKey and a random one-byte salt, and decrypts
 * the result. Encrypt derives a SaltedKey, runs the block cipher and packs the container; Decrypt
 * takes the container apart from both ends and derives the same key again. Encrypt reports failure
 * by exception, Decrypt by returning kFailure. SecurityKey is read on each call, so it must be set
 * first and be the same in both directions.
 */
#include "framework/crypto/encryption_extensions.h"

#include <openssl/crypto.h>

#include "framework/crypto/block_cipher.h"
#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"

namespace hm::inline KorvBase {
namespace {

using Code = EncryptionException::Code;

// A char, because Encrypt appends it to the container as the length byte.
constexpr char kIvSize = 8;

const char* MessageOf(Code code) {
  switch (code) {
    case Code::EncryptionFailure:
      return "Unable to encrypt string against specified security key.";
    case Code::DecryptionFailure:
      return "Unable to decrypt string against specified security key.";
    case Code::InvalidInputValues:
      return "Input string or security key for MD5 cryptography is invalid.";
    default:
      return "An unidentified error has occurred.";
  }
}

// Two-key TripleDES: sixteen bytes of the salted hash, then the first eight again. Wiped when done.
class SaltedKey {
 public:
  explicit SaltedKey(char salt) {
    EncryptionExtensions::ValidateInput(EncryptionExtensions::SecurityKey);
    std::string hash = Sha1(EncryptionExtensions::SecurityKey + salt);
    // Reserved up front so that appending does not move the key and leave an unwiped copy behind.
    m_bytes.reserve(24);
    m_bytes.append(hash, 0, 16).append(hash, 0, 8);
    OPENSSL_cleanse(hash.data(), hash.size());
  }
  ~SaltedKey() { OPENSSL_cleanse(m_bytes.data(), m_bytes.size()); }

  // The cipher only views the key and the vector, so this object and the vector's bytes must
  // outlive its use.
  BlockCipher Cipher(std::string_view iv) const { return {BlockCipher::Kind::TripleDesCfb8, m_bytes, iv}; }

 private:
  std::string m_bytes;
};

char RandomSalt() {
  char salt = 0;
  while (salt == 0) salt = SecureRandomBytes(1).front();
  return salt;
}

}  // namespace

EncryptionException::EncryptionException(Code code, std::exception_ptr innerError)
    : std::runtime_error(MessageOf(code)), m_code(code), m_innerError(std::move(innerError)) {}

std::string EncryptionExtensions::Encrypt(std::string_view toEncrypt) try {
  ValidateInput(toEncrypt);
  const char salt = RandomSalt();
  const std::string iv = SecureRandomBytes(kIvSize);
  // The temporary SaltedKey lives to the end of this statement, so the cipher's view of the key
  // stays valid. Five bytes of text give 8 of ciphertext, a container of 1 + 8 + 8 + 1 = 18 bytes
  // and 24 Base64 digits.
  return EncodeBase64(salt + SaltedKey(salt).Cipher(iv).Encrypt(toEncrypt) + iv + kIvSize);
} catch (const std::exception&) {
  // An empty text or key also arrives as EncryptionFailure, with the InvalidInputValues exception
  // inside it.
  throw EncryptionException(Code::EncryptionFailure, std::current_exception());
}

std::string EncryptionExtensions::Decrypt(std::string_view cipherString) try {
  // Damaged Base64 becomes an empty container, on which ValidateInput raises, so it ends as
  // kFailure like other errors.
  const std::string container = DecodeBase64(cipherString).value_or("");
  ValidateInput(container);
  const size_t ivSize = static_cast<unsigned char>(container.back());
  // The salt and the length byte take two bytes. A smaller container cannot hold the vector it
  // claims, and the subtraction below would wrap round. With 18 bytes and a vector of 8, the
  // ciphertext is the 8 bytes from offset 1 and the vector the 8 from offset 9.
  if (container.size() < ivSize + 2) return std::string(kFailure);
  const std::string_view cipherText = std::string_view(container).substr(1, container.size() - ivSize - 2);
  const std::string_view iv(cipherText.end(), ivSize);
  return SaltedKey(container.front()).Cipher(iv).Decrypt(cipherText);
} catch (const std::exception&) {
  return std::string(kFailure);
}

bool EncryptionExtensions::ValidateInput(std::string_view inputValue) {
  if (inputValue.empty()) throw EncryptionException(Code::InvalidInputValues);
  return true;
}

}  // namespace hm::inline KorvBase
