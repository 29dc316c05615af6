// Unpacks a zip archive that came over the network, and so is trusted with nothing: no entry may leave the
// target folder, be a link, share its bytes or its name with another, or yield more bytes than it declares,
// and the whole may not unpack to more than its limits allow.
#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <string>

namespace hm::inline KorvBase {

enum class UnzipResult {
  Completed = 1,
  Unreadable = -1,
  UnsafeEntry = -2,
  DamagedEntry = -3,
  WriteFailed = -4,
  Cancelled = -5,
  OverlappingEntries = -6,
  TooLarge = -7,
  // Unpacking would eat into the disk's margin, or a write found the disk full.
  DiskFull = -8,
};

// What an archive may unpack to. The defaults are the game's; a test may pass others.
struct UnzipLimits {
  // Our packages are stored, not compressed (their pictures and sounds are compressed already), so they
  // unpack to their own size. Deflated text reaches about ten to one; only long runs of one byte come near
  // deflate's own limit of about a thousand to one, which is what a bomb is made of. A hundred leaves text
  // ten times the room it needs.
  static constexpr uint64_t kLargestRatio = 100;
  // The largest package is about 30 MB, and a phone has no room for a chapter of many gigabytes; 2 GiB is
  // also the most that a download may unpack to as LZMA.
  static constexpr uint64_t kLargestSize = uint64_t{2} << 30;
  // What unpacking leaves free on the disk at the least, for the saves, the log and the rest of the phone.
  static constexpr uint64_t kFreeDiskMargin = uint64_t{256} << 20;

  uint64_t largestRatio = kLargestRatio;
  uint64_t largestSize = kLargestSize;
  uint64_t freeDiskMargin = kFreeDiskMargin;
};

// The sum of the entries' declared sizes; 0 for an unreadable archive.
uint64_t UnzippedSize(const std::string& archive);

// Adds to `bytesDone` as it goes. Each file appears whole or not at all; an archive that is refused before
// unpacking (unsafe, overlapping, repeated or too large) yields none, and the reason is logged.
UnzipResult Unzip(const std::string& archive, const std::string& folder, std::atomic<uint64_t>& bytesDone,
                  const std::stop_token& stop = {}, const UnzipLimits& limits = {});

}  // namespace hm::inline KorvBase
