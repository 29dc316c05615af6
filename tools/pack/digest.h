// SHA-1, which names cached results by their inputs and is also the manifest's checksum.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace hm::pack {

// Forty upper-case hex digits.
std::string Sha1(std::string_view bytes);

// A digest of several texts that also tells where each one ends.
std::string Digest(std::initializer_list<std::string_view> inputs);

}  // namespace hm::pack
