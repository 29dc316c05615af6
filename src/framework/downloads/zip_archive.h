// Unpacks a zip archive that came over the network, and so is trusted with nothing: no entry may leave the
// target folder, be a link, or yield more bytes than it declares.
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
};

// The sum of the entries' declared sizes; 0 for an unreadable archive.
uint64_t UnzippedSize(const std::string& archive);

// Adds to `bytesDone` as it goes. Each file appears whole or not at all; an unsafe archive yields none.
UnzipResult Unzip(const std::string& archive, const std::string& folder, std::atomic<uint64_t>& bytesDone,
                  const std::stop_token& stop = {});

}  // namespace hm::inline KorvBase
