/*
 * Turns a dictionary into save text and back, in a plain or an encrypted form. Decoding undoes the
 * encoding steps in reverse order, and each step that fails raises DamagedSaveError with its own
 * message, so a caller has one error type to catch for them.
 */
#include "framework/persistence/save_encoding.h"

#include <nlohmann/json.hpp>

#include "framework/crypto/encodings.h"
#include "framework/crypto/encryption_extensions.h"

namespace hm::inline KorvBase {
namespace {

std::string FromBase64(std::string_view text) {
  std::optional<std::string> bytes = DecodeBase64(text);
  if (!bytes) throw DamagedSaveError("trying to convert invalid base 64 string!");
  return *std::move(bytes);
}

std::string DecryptAndUnzip(std::string_view text) {
  const std::string decrypted = EncryptionExtensions::Decrypt(text);
  // Decrypt reports failure through a special text, which must be caught before it is taken for
  // Base64.
  if (decrypted == EncryptionExtensions::kFailure) throw DamagedSaveError("The file does not decrypt");
  std::optional<std::string> json = Gunzip(FromBase64(decrypted));
  if (!json) throw DamagedSaveError("Invalid Data compression");
  return *std::move(json);
}

}  // namespace

std::string EncodeSave(const Json& dictionary, SaveEncoding encoding) {
  const std::string json = ToJsonText(dictionary);
  if (encoding == SaveEncoding::Plain) return EncodeBase64(json);
  // Compression comes first, on the JSON text; Base64 then turns the binary result into text for
  // Encrypt.
  return EncryptionExtensions::Encrypt(EncodeBase64(Gzip(json)));
}

DictionaryExtended DecodeSave(std::string_view text, SaveEncoding encoding) {
  std::optional<Json> json =
      ParseJson(encoding == SaveEncoding::Plain ? FromBase64(text) : DecryptAndUnzip(text));
  // Valid JSON is not enough: an array or a bare number is refused too, because the result must be
  // a dictionary.
  if (!json || !json->is_object()) throw DamagedSaveError("The file holds no JSON object");
  return DictionaryExtended(*std::move(json));
}

}  // namespace hm::inline KorvBase
