// The wait that every request of the game shares: until its transfer ends, or its rules cut it off.
#pragma once

#include <limits>
#include <string>

#include "engine/io/http_client.h"
#include "engine/scene/routine.h"

namespace hm::inline KorvBase {

struct TransferRules {
  // Cut off when nothing has arrived for this long. A slow transfer that keeps moving is not.
  float stallSeconds = std::numeric_limits<float>::infinity();
  // Cut off when the whole takes longer, however it moves.
  float deadlineSeconds = std::numeric_limits<float>::infinity();
  // Cut off when, from the end of the grace on, fewer bytes a second have come on average since the start.
  float graceSeconds = 0;
  double lowestBytesPerSecond = 0;
};

// The rules applied to a transfer frame by frame, on whatever clock the caller counts.
class TransferWatch {
 public:
  explicit TransferWatch(TransferRules rules) : m_rules(rules) {}

  // After a frame that took `seconds`, with `bytesReceived` come in all. False once the transfer is cut off.
  bool Observe(double seconds, uint64_t bytesReceived);
  // Why it was cut off, for the log; empty while it is not.
  const std::string& Reason() const { return m_reason; }

 private:
  TransferRules m_rules;
  double m_elapsed = 0, m_unchanged = 0;
  uint64_t m_received = 0;
  std::string m_reason;
};

// Ends when the transfer is done, or, leaving it not done, when `rules` cut it off; `reason` then says why.
Routine UntilDoneOrCutOff(std::shared_ptr<const HttpTransfer> transfer, TransferRules rules,
                          std::string* reason = nullptr);

}  // namespace hm::inline KorvBase
