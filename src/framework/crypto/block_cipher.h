// The two block ciphers under the string cipher and the request envelope, both with PKCS #7 padding. A key,
// vector or ciphertext that does not fit raises CryptographicError.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

class CryptographicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BlockCipher {
  enum class Kind { TripleDesCfb8, AesCbc };

  std::string Encrypt(std::string_view plain) const;
  std::string Decrypt(std::string_view cipherText) const;

  Kind kind;
  std::string_view key, iv;
};

}  // namespace hm::inline KorvBase
