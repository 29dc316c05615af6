// The string cipher of save files and stored tokens: text in, Base64 out, with a fresh salt and vector inside
// each result. The container is: salt (1 byte), TripleDES-CFB8 ciphertext, vector, vector length (1 byte).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

class EncryptionException : public std::runtime_error {
 public:
  enum class Code { UnidentifiedException, EncryptionFailure, DecryptionFailure, InvalidInputValues };

  explicit EncryptionException(Code code, std::exception_ptr innerError = nullptr);

  Code ErrorCode() const { return m_code; }
  std::exception_ptr InnerError() const { return m_innerError; }

 private:
  Code m_code;
  std::exception_ptr m_innerError;
};

class EncryptionExtensions {
 public:
  // What Decrypt answers for every failure.
  static constexpr std::string_view kFailure = "-1";

  // Set from the settings at start-up, before any other thread uses the cipher.
  static inline std::string SecurityKey;

  // Raises EncryptionException, also for an empty text.
  static std::string Encrypt(std::string_view toEncrypt);
  static std::string Decrypt(std::string_view cipherString);
  static bool ValidateInput(std::string_view inputValue);
};

}  // namespace hm::inline KorvBase
