/*
 * Wraps OpenSSL for SHA-1, HMAC-SHA-256, constant-time comparison and random bytes. Each digest is
 * written into a string sized beforehand to the algorithm's length. A file that cannot be hashed
 * gives an empty optional, while a failing HMAC or random source throws, so that no caller goes on
 * with a zero-filled buffer.
 */
#include "framework/crypto/digest.h"

#include <fstream>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "engine/core/c_handle.h"
#include "framework/crypto/bytes.h"

namespace hm::inline KorvBase {

std::string Sha1(std::string_view bytes) {
  std::string digest(SHA_DIGEST_LENGTH, '\0');
  SHA1(Bytes(bytes), bytes.size(), WritableBytes(digest));
  return digest;
}

std::optional<std::string> Sha1OfFile(const std::filesystem::path& file, const std::stop_token& stop) {
  const CHandle<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
  if (!context || !EVP_DigestInit(context.get(), EVP_sha1())) return std::nullopt;

  std::ifstream input(file, std::ios::binary);
  std::string piece(256 << 10, '\0');
  // The last read usually comes up short and sets the end-of-file flag; gcount still hands its
  // bytes to the digest before the loop ends. A file of 300 KiB takes one full piece and one of 44
  // KiB.
  while (input && !stop.stop_requested()) {
    input.read(piece.data(), std::ssize(piece));
    EVP_DigestUpdate(context.get(), piece.data(), static_cast<size_t>(input.gcount()));
  }
  // A file that would not open, or a stop before the end, leaves the end-of-file flag unset, so
  // the digest of only a part is not returned.
  if (!input.eof() || input.bad()) return std::nullopt;

  std::string digest(SHA_DIGEST_LENGTH, '\0');
  EVP_DigestFinal(context.get(), WritableBytes(digest), nullptr);
  return digest;
}

std::string HmacSha256(std::string_view key, std::string_view message) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(message), message.size(),
            WritableBytes(digest), nullptr)) {
    throw std::runtime_error("HMAC-SHA-256 is not available");
  }
  return digest;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths have to match
  // before it runs.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(WritableBytes(bytes), static_cast<int>(count)) != 1) {
    throw std::runtime_error("The secure random source failed");
  }
  return bytes;
}

}  // namespace hm::inline KorvBase
