// Base64, hexadecimal and the compressed stream formats. Bytes travel in std::string; every function may be
// called from any thread. A decoder gives nothing for damaged input or for output beyond its limit.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

// Far above any save file or server reply, and low enough that a hostile stream cannot exhaust memory.
inline constexpr size_t kMaxInflatedSize = size_t{64} << 20;

std::string EncodeBase64(std::string_view bytes);
// White space is skipped, so the line breaks that command-line tools add do no harm.
std::optional<std::string> DecodeBase64(std::string_view text);

std::string LowerHex(std::string_view bytes);
std::string UpperHex(std::string_view bytes);

std::string Gzip(std::string_view bytes);
std::optional<std::string> Gunzip(std::string_view bytes, size_t limit = kMaxInflatedSize);

std::string ZlibCompress(std::string_view bytes);
std::optional<std::string> ZlibDecompress(std::string_view bytes, size_t limit = kMaxInflatedSize);

// Streams ".lzma" data to `sink` piece by piece, and answers whether all of it was good.
bool LzmaDecompress(std::istream& input, uint64_t limit, const std::function<void(std::string_view)>& sink);

}  // namespace hm::inline KorvBase
