/*
 * Applies and removes the envelope's layers: zlib and Base64 inside a JSON member, AES around
 * that, and a salted checksum beside it.
 */
#include "framework/net/envelope.h"

#include <nlohmann/json.hpp>

#include "framework/crypto/aes_encryption.h"
#include "framework/crypto/block_cipher.h"
#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"
#include "framework/net/json_members.h"

namespace hm::inline KorvBase {
namespace {

constexpr char kZipDataKey[] = "GB_ZIP_DATA";

// Malformed Base64 becomes an empty string, which IsValid then rejects by its length.
std::string BytesOf(std::string_view base64) { return DecodeBase64(base64).value_or(""); }

}  // namespace

bool PayloadKey::IsValid() const { return BytesOf(key).size() == 32 && BytesOf(iv).size() == 16; }

std::optional<std::string> PayloadKey::Seal(std::string_view text) const {
  return AesEncryption(BytesOf(key), BytesOf(iv)).EncryptStringToBase64_Aes(text);
}

std::optional<std::string> PayloadKey::Open(std::string_view sealed) const try {
  return AesEncryption(BytesOf(key), BytesOf(iv)).DecryptStringFromBytes_Aes(BytesOf(sealed));
} catch (const CryptographicError&) {
  return std::nullopt;
}

std::string WrapPayload(std::string_view body) {
  return ToJsonText({{kZipDataKey, EncodeBase64(ZlibCompress(body))}});
}

std::optional<std::string> UnwrapPayload(std::string_view payload) {
  return ZlibDecompress(BytesOf(TextMember(ParseJsonOrNull(payload), kZipDataKey)));
}

// The salt follows the 40 hex digits of the first digest, not its 20 raw bytes, and the second
// hash runs over both. Changing the letter case would change the result.
std::string KorvBaseUtilities::calculateServerChecksum(std::string_view data, std::string_view salt) {
  return LowerHex(Sha1(LowerHex(Sha1(data)).append(salt)));
}

}  // namespace hm::inline KorvBase
