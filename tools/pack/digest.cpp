/*
 * Hashes bytes, or several texts joined with their lengths.
 */
#include "pack/digest.h"

#include <array>

#include <fmt/format.h>
#include <openssl/sha.h>

namespace hm::pack {

std::string Sha1(std::string_view bytes) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest;
  SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  return fmt::format("{:02X}", fmt::join(digest, ""));
}

std::string Digest(std::initializer_list<std::string_view> inputs) {
  std::string joined;
  // Without the lengths, "ab", "c" and "a", "bc" would join alike; with them they give "2:ab1:c"
  // and "1:a2:bc".
  for (const std::string_view input : inputs) joined += fmt::format("{}:{}", input.size(), input);
  return Sha1(joined);
}

}  // namespace hm::pack
