/*
 * Encrypts and decrypts whole strings through OpenSSL's EVP interface. Encrypt pads and then calls
 * Transform; Decrypt checks the length, calls Transform, and then checks and strips the padding.
 * Transform relies on both callers handing it whole blocks.
 */
#include "framework/crypto/block_cipher.h"

#include <openssl/evp.h>

#include "engine/core/c_handle.h"
#include "framework/crypto/bytes.h"

namespace hm::inline KorvBase {
namespace {

// CFB8 works byte by byte, yet its padding is still counted in the 8-byte blocks of DES. The same
// number is the required vector length.
size_t BlockSize(const BlockCipher& cipher) { return cipher.kind == BlockCipher::Kind::AesCbc ? 16 : 8; }

const EVP_CIPHER* Algorithm(const BlockCipher& cipher) {
  if (cipher.kind == BlockCipher::Kind::TripleDesCfb8) return EVP_des_ede3_cfb8();
  // The key length picks the AES variant. Any length other than 16 or 24 falls through to AES-256,
  // whose 32-byte requirement then makes Transform raise the error.
  if (cipher.key.size() == 16) return EVP_aes_128_cbc();
  return cipher.key.size() == 24 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();
}

// The library never pads a feedback mode, so the padding is ours for both ciphers.
std::string Transform(const BlockCipher& cipher, std::string blocks, bool encrypt) {
  const EVP_CIPHER* algorithm = Algorithm(cipher);
  if (std::ssize(cipher.key) != EVP_CIPHER_key_length(algorithm) || cipher.iv.size() != BlockSize(cipher)) {
    throw CryptographicError("The key or the initialisation vector has the wrong size.");
  }
  const CHandle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
  int size = 0;
  // Works in place: without the library's padding the output is as long as the input, and whole
  // blocks leave nothing behind for a final call.
  if (!context || !EVP_CipherInit(context.get(), algorithm, Bytes(cipher.key), Bytes(cipher.iv), encrypt) ||
      !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
      !EVP_CipherUpdate(context.get(), WritableBytes(blocks), &size, Bytes(blocks),
                        static_cast<int>(blocks.size()))) {
    throw CryptographicError("The cipher is not available.");
  }
  return blocks;
}

}  // namespace

std::string BlockCipher::Encrypt(std::string_view plain) const {
  // The padding is never zero: under AES, 13 bytes get three more with the value 3, and 16 bytes
  // get 16 more with the value 16. Decrypt can therefore always read a count from the last byte.
  const size_t padding = BlockSize(*this) - plain.size() % BlockSize(*this);
  return Transform(*this, std::string(plain).append(padding, static_cast<char>(padding)), true);
}

std::string BlockCipher::Decrypt(std::string_view cipherText) const {
  if (cipherText.empty() || cipherText.size() % BlockSize(*this) != 0) {
    throw CryptographicError("The ciphertext is not a whole number of blocks.");
  }
  std::string plain = Transform(*this, std::string(cipherText), false);
  const size_t padding = static_cast<unsigned char>(plain.back());
  // A count no larger than one block cannot exceed the text, which holds at least one block, so
  // the resize below never goes under zero.
  if (padding == 0 || padding > BlockSize(*this) || !plain.ends_with(std::string(padding, plain.back()))) {
    throw CryptographicError("The padding is invalid.");
  }
  plain.resize(plain.size() - padding);
  return plain;
}

}  // namespace hm::inline KorvBase
