/*
 * Turns bytes into text and back, and packs and unpacks zlib, gzip and LZMA streams. Deflate and
 * Inflate serve both zlib formats, which differ only in the window value passed in. Both unpacking
 * loops work in pieces and compare the running total with the caller's limit before a piece is
 * passed on.
 */
#include "framework/crypto/encodings.h"

#include <algorithm>
#include <array>
#include <istream>
#include <new>

#define ZLIB_CONST
#include <lzma.h>
#include <openssl/evp.h>
#include <zlib.h>

#include "engine/core/c_handle.h"
#include "framework/crypto/bytes.h"

namespace hm::inline KorvBase {
namespace {

constexpr int kZlibWindow = MAX_WBITS;
// zlib takes 16 added to the window bits as the request for a gzip header and trailer instead of
// its own: 15 becomes 31.
constexpr int kGzipWindow = MAX_WBITS + 16;
constexpr int kDefaultMemoryLevel = 8;
constexpr size_t kPieceSize = 32 << 10;
// Bounds the decoder's own memory, which depends on the dictionary size in the stream's header.
// The output has a separate limit.
constexpr uint64_t kMaxLzmaMemory = uint64_t{256} << 20;

std::string Hex(std::string_view bytes, std::string_view digits) {
  std::string text;
  // For the byte 0xAF the high half picks digits[10] and the low half digits[15]. The loop
  // variable is unsigned, so bytes from 0x80 up cannot give a negative index.
  for (const unsigned char byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
  return text;
}

std::string Deflate(std::string_view bytes, int window) {
  z_stream stream{.next_in = Bytes(bytes), .avail_in = static_cast<uInt>(bytes.size())};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window, kDefaultMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  const CHandle<z_stream, deflateEnd> end(&stream);
  // deflateBound gives the largest size this stream can need, so one call with Z_FINISH completes
  // it, and the string is then cut to the bytes written.
  std::string packed(deflateBound(&stream, stream.avail_in), '\0');
  stream.next_out = WritableBytes(packed);
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  return packed;
}

std::optional<std::string> Inflate(std::string_view bytes, int window, size_t limit) {
  z_stream stream{.next_in = Bytes(bytes), .avail_in = static_cast<uInt>(bytes.size())};
  if (inflateInit2(&stream, window) != Z_OK) throw std::bad_alloc();
  const CHandle<z_stream, inflateEnd> end(&stream);
  std::string plain, piece(kPieceSize, '\0');
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = WritableBytes(piece);
    stream.avail_out = kPieceSize;
    status = inflate(&stream, Z_NO_FLUSH);
    // Truncated input ends here too: with nothing left to read, inflate makes no progress and
    // answers Z_BUF_ERROR, so the loop cannot spin.
    if ((status != Z_OK && status != Z_STREAM_END) || stream.total_out > limit) return std::nullopt;
    plain.append(piece, 0, kPieceSize - stream.avail_out);
  }
  return plain;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  // Three bytes become four digits, rounded up: 4 bytes give (4 + 2) / 3 * 4 = 8. The terminating
  // zero that EVP_EncodeBlock adds lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });

  // The library reads "=" and "-" leniently wherever they stand, and counts the padding as bytes.
  const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
  // The padding runs from the first "=" to the end. "AB=C" counts two but does not end in "=", and
  // "A=BC" counts three, so both are refused.
  if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=') ||
      digits.find('-') != std::string::npos) {
    return std::nullopt;
  }
  std::string bytes(digits.size() / 4 * 3, '\0');
  const int size = EVP_DecodeBlock(WritableBytes(bytes), Bytes(digits), static_cast<int>(digits.size()));
  if (size != static_cast<int>(bytes.size())) return std::nullopt;
  // For "QQ==" the library writes three bytes, of which the last two stand for the padding;
  // cutting them leaves "A".
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string LowerHex(std::string_view bytes) { return Hex(bytes, "0123456789abcdef"); }
std::string UpperHex(std::string_view bytes) { return Hex(bytes, "0123456789ABCDEF"); }

std::string Gzip(std::string_view bytes) { return Deflate(bytes, kGzipWindow); }

std::optional<std::string> Gunzip(std::string_view bytes, size_t limit) {
  return Inflate(bytes, kGzipWindow, limit);
}

std::string ZlibCompress(std::string_view bytes) { return Deflate(bytes, kZlibWindow); }

std::optional<std::string> ZlibDecompress(std::string_view bytes, size_t limit) {
  return Inflate(bytes, kZlibWindow, limit);
}

bool LzmaDecompress(std::istream& input, uint64_t limit, const std::function<void(std::string_view)>& sink) {
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&stream, kMaxLzmaMemory) != LZMA_OK) return false;
  const CHandle<lzma_stream, lzma_end> end(&stream);
  std::string packed(kPieceSize, '\0'), piece(kPieceSize, '\0');
  for (lzma_ret status = LZMA_OK; status != LZMA_STREAM_END;) {
    // Refills only when the decoder has used up the last piece, because next_in still points into
    // `packed`. A read that gives nothing leaves avail_in at zero, which switches the call below
    // to LZMA_FINISH.
    if (stream.avail_in == 0) {
      stream.next_in = Bytes(packed);
      stream.avail_in = static_cast<size_t>(input.read(packed.data(), kPieceSize).gcount());
    }
    stream.next_out = WritableBytes(piece);
    stream.avail_out = kPieceSize;
    status = lzma_code(&stream, stream.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
    // The sink may already have had earlier pieces when this fails, so the caller must be able to
    // discard them.
    if ((status != LZMA_OK && status != LZMA_STREAM_END) || stream.total_out > limit) return false;
    sink({piece.data(), kPieceSize - stream.avail_out});
  }
  return true;
}

}  // namespace hm::inline KorvBase
