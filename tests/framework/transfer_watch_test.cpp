/*
 * Feeds a TransferWatch an invented transfer in half-second steps for up to ten minutes, and
 * checks when it first says to stop and why. Each case pairs a set of rules with a function that
 * gives the bytes received by a certain time. Observe takes the time since the last step but the
 * total of bytes so far, and its first false ends the loop.
 */
#include "framework/net/transfer_watch.h"

#include <gmock/gmock.h>

namespace hm {
namespace {

constexpr TransferRules kCall{.stallSeconds = 15, .deadlineSeconds = 60};
constexpr TransferRules kDownload{.stallSeconds = 20, .graceSeconds = 30, .lowestBytesPerSecond = 4096};

struct Case {
  const char* name;
  TransferRules rules;
  std::function<uint64_t(double seconds)> bytesBy;
  std::optional<double> cutOffAt;  // Nothing: still going after ten minutes.
  const char* reason = "";
};

TEST(TransferWatchTest, CutsOffAStallACallPastItsDeadlineAndADownloadUnderItsRateAfterTheGrace) {
  // Adds one byte at every half-second step, so it never stalls. After 30 s it has brought 60
  // bytes, 2 a second against the 4096 that kDownload asks for.
  const auto trickle = [](double seconds) { return static_cast<uint64_t>(seconds * 2); };
  const Case kCases[] = {
      {"silence", kCall, [](double) { return 0; }, 15, "nothing arrived for 15 s"},
      {"a call that trickles", kCall, trickle, 60, "not done after 60 s"},
      {"a trickle without a deadline", {.stallSeconds = 15}, trickle, std::nullopt},
      {"a download that trickles", kDownload, trickle, 30, "60 bytes in 30 s, under the lowest rate of 4096"},
      {"a download at twice the lowest rate", kDownload, [](double s) { return s * 8192; }, std::nullopt},
      {"a download whose first 19 s are silent", kDownload,
       [](double s) { return s < 19 ? 0 : 200'000 + static_cast<uint64_t>(s * 4096); }, std::nullopt},
  };
  for (const Case& c : kCases) {
    TransferWatch watch(c.rules);
    std::optional<double> cutOffAt;
    for (double seconds = 0.5; seconds <= 600 && !cutOffAt; seconds += 0.5) {
      if (!watch.Observe(0.5, c.bytesBy(seconds))) cutOffAt = seconds;
    }
    EXPECT_EQ(cutOffAt, c.cutOffAt) << c.name;
    EXPECT_THAT(watch.Reason(), testing::HasSubstr(c.reason)) << c.name;
  }
}

}  // namespace
}  // namespace hm
