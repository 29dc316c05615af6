/*
 * Checks the ciphers, digests, encodings and decompressors against results made elsewhere, and
 * then with damaged input. Known answers matter because an encoder and decoder with the same
 * mistake would still agree with each other. The functions differ in how they refuse: some return
 * an empty optional, some throw, and the string cipher answers "-1". The tests hold each to its
 * own way.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "framework/crypto/aes_encryption.h"
#include "framework/crypto/block_cipher.h"
#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"
#include "framework/crypto/encryption_extensions.h"
#include "framework/crypto/rc4.h"

namespace hm {
namespace {

// The key is shared by the whole program and one test changes it, so it is set afresh before each
// test.
class StringCipherTest : public testing::Test {
  void SetUp() override { EncryptionExtensions::SecurityKey = "test-key"; }
};

// Made with `openssl enc -des-ede3-cfb8`, salt 0x2a and vector 01..08.
constexpr std::string_view kContainer = "KqrpgDqu6nQDaKunKcjHYQ8BAgMEBQYHCAg=";

TEST_F(StringCipherTest, OpensAContainerMadeByOpenssl) {
  EXPECT_EQ(EncryptionExtensions::Decrypt(kContainer), "Hollowmere");
  // A wrong key must be noticed and answered with "-1", never with garbled text.
  EncryptionExtensions::SecurityKey = "another key";
  EXPECT_EQ(EncryptionExtensions::Decrypt(kContainer), "-1");
}

TEST_F(StringCipherTest, PadsToWholeBlocksAndNeverRepeatsAResult) {
  // Ten bytes go with the cipher text. "x" is padded to 8 bytes, giving 18. A text that already
  // fills a block gains a whole block of padding, so 8 bytes become 16 and the container 26.
  for (const auto& [text, size] : {std::pair{"x", 18u}, {"8 bytes!", 26u}}) {
    const std::string container = EncryptionExtensions::Encrypt(text);
    EXPECT_EQ(DecodeBase64(container)->size(), size);
    EXPECT_NE(container, EncryptionExtensions::Encrypt(text));
    EXPECT_EQ(EncryptionExtensions::Decrypt(container), text);
  }
}

TEST_F(StringCipherTest, AnswersDamageWithMinusOneAndRefusesAnEmptyText) {
  const std::string whole = *DecodeBase64(kContainer);
  // In turn: nothing, text that is not Base64, a container of two bytes, and a whole one with its
  // sixth byte taken out.
  for (const std::string& damaged : {std::string(), std::string("not base 64!"), EncodeBase64("a\xff"),
                                     EncodeBase64(whole.substr(0, 5) + whole.substr(6))}) {
    EXPECT_EQ(EncryptionExtensions::Decrypt(damaged), "-1") << damaged;
  }
  try {
    EncryptionExtensions::Encrypt("");
    // Reached only if nothing was thrown, which would otherwise pass unnoticed.
    FAIL();
  } catch (const EncryptionException& error) {
    EXPECT_EQ(error.ErrorCode(), EncryptionException::Code::EncryptionFailure);
    // The error wraps its cause, which is itself an EncryptionException.
    EXPECT_THROW(std::rethrow_exception(error.InnerError()), EncryptionException);
  }
}

TEST(AesTest, MatchesOpensslAndRefusesWhatDoesNotFit) {
  // A key of 32 bytes, as for AES-256, and a vector of one 16-byte block.
  const AesEncryption aes("0123456789abcdef0123456789abcdef", "fedcba9876543210");
  const std::string expected = "9ATJtDjnUpIiLEDn3KLFeIVT7heVd0nRRkDvx/46vdw=";
  // In UTF-8 this text takes 20 bytes, so it is padded to two blocks, and 32 bytes make 44
  // characters of Base64.
  EXPECT_EQ(aes.EncryptStringToBase64_Aes("Привет, 世界"), expected);
  EXPECT_EQ(aes.DecryptStringFromBytes_Aes(*DecodeBase64(expected)), "Привет, 世界");
  // The first three bytes are a UTF-8 byte order mark, which decryption drops.
  EXPECT_EQ(aes.DecryptStringFromBytes_Aes(*DecodeBase64(*aes.EncryptStringToBase64_Aes("\xEF\xBB\xBF{}"))),
            "{}");
  // 17 bytes are not a whole number of blocks. Decryption throws, whereas encryption with a key of
  // the wrong length returns nullopt.
  EXPECT_THROW(aes.DecryptStringFromBytes_Aes("seventeen bytes.."), CryptographicError);
  EXPECT_EQ(AesEncryption("short", aes.IV()).EncryptStringToBase64_Aes("x"), std::nullopt);
}

TEST(DigestTest, MatchesThePublishedVectors) {
  EXPECT_EQ(LowerHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");  // FIPS 180
  EXPECT_EQ(LowerHex(HmacSha256("Jefe", "what do ya want for nothing?")),        // RFC 4231
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  const std::string zeros(8, '\0');
  // Encrypting zeros yields the key stream itself. Left out, the second argument gives another
  // stream, so its default is not 0 and callers who need the plain one must say so.
  EXPECT_EQ(LowerHex(RC4("\1\2\3\4\5", 0).Crypt(zeros)), "b2396305f03dc027");  // RFC 6229
  EXPECT_EQ(LowerHex(RC4("\1\2\3\4\5").Crypt(zeros)), "eb62638d4f0ba1fe");
}

TEST(EncodingsTest, Base64IsStrictButSkipsLineBreaks) {
  EXPECT_EQ(EncodeBase64("fooba"), "Zm9vYmE=");
  EXPECT_EQ(DecodeBase64("Zm9v\nYg==\n"), "foob");
  // In turn: a length that is no multiple of four, padding inside a group, too much padding, data
  // after the padding, and characters outside the alphabet.
  for (const char* text : {"Zm9", "Zm=v", "Z===", "Zg==Zg==", "Zm9!", "Zm9v----"}) {
    EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
  }
}

TEST(EncodingsTest, DecompressionRefusesDamageAndBombs) {
  const std::string plain(100'000, 'a'), packed = Gzip(plain);
  // The limit counts unpacked bytes and is inclusive: 100,000 passes and 99,999 is refused.
  EXPECT_EQ(Gunzip(packed, plain.size()), plain);
  EXPECT_EQ(Gunzip(packed, plain.size() - 1), std::nullopt);
  // Even the last byte of the trailer counts, though the data before it is whole.
  EXPECT_EQ(Gunzip(packed.substr(0, packed.size() - 1)), std::nullopt);
  EXPECT_EQ(ZlibDecompress(packed), std::nullopt);
  EXPECT_EQ(ZlibDecompress(ZlibCompress(plain)), plain);

  const auto unpack = [](const std::string& bytes, uint64_t limit) {
    // Output arrives in pieces, so some may be there before an error shows. It is then dropped in
    // favour of "failed".
    std::istringstream input(bytes);
    std::string output;
    return LzmaDecompress(input, limit, [&](std::string_view piece) { output += piece; }) ? output : "failed";
  };
  const std::string lzma = *DecodeBase64("XQAAgAD//////////wA6GgjOdv2UJfbQe4kKCQBN9Jgr///zJEAA");
  // The text is 16 characters long, so a limit of 16 just suffices and 15 does not.
  EXPECT_EQ(unpack(lzma, 16), "the well is deep");
  EXPECT_EQ(unpack(lzma, 15), "failed");
  EXPECT_EQ(unpack(lzma.substr(0, 20), 16), "failed");
}

}  // namespace
}  // namespace hm
