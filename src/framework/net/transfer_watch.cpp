/*
 * Waits for a transfer and gives up on it under the caller's rules. UntilDoneOrCutOff feeds a
 * TransferWatch once a frame, and the first rule broken ends the wait.
 */
#include "framework/net/transfer_watch.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase {

bool TransferWatch::Observe(double seconds, uint64_t bytesReceived) {
  m_elapsed += seconds;
  // std::exchange stores the new count and yields the old one. Any difference restarts the stall
  // time; otherwise this frame's seconds are added.
  m_unchanged = std::exchange(m_received, bytesReceived) != bytesReceived ? 0 : m_unchanged + seconds;
  // Once cut off, it stays so and keeps its first reason.
  if (!m_reason.empty()) return false;
  if (m_unchanged >= m_rules.stallSeconds) {
    m_reason = fmt::format("nothing arrived for {} s", m_rules.stallSeconds);
  } else if (m_elapsed >= m_rules.deadlineSeconds) {
    m_reason = fmt::format("not done after {} s", m_rules.deadlineSeconds);
  } else if (m_elapsed >= m_rules.graceSeconds &&
             static_cast<double>(bytesReceived) < m_rules.lowestBytesPerSecond * m_elapsed) {
    m_reason = fmt::format("{} bytes in {:.0f} s, under the lowest rate of {} bytes a second", bytesReceived,
                           m_elapsed, m_rules.lowestBytesPerSecond);
  }
  return m_reason.empty();
}

Routine UntilDoneOrCutOff(std::shared_ptr<const HttpTransfer> transfer, TransferRules rules,
                          std::string* reason) {
  TransferWatch watch(rules);
  while (!transfer->IsDone()) {
    co_await NextFrame();
    // Checked again after the frame, so that a transfer that has just finished is not cut off.
    if (transfer->IsDone()) break;
    if (!watch.Observe(Runtime::GetEngine().clock().UnscaledDeltaTime(), transfer->BytesReceived())) break;
  }
  if (reason) *reason = watch.Reason();
}

}  // namespace hm::inline KorvBase
