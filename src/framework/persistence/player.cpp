/*
 * Gives the base record an empty JSON object and derives the clock offset from a server time.
 */
#include "framework/persistence/player.h"

#include <nlohmann/json.hpp>

#include "framework/utilities/korv_base_utilities.h"

namespace hm::inline KorvBase {

Json Player::ToDict() { return Json::object(); }

void Player::SetServerTime(double serverTime) {
  m_serverTime = serverTime;
  // The cast drops the fraction: 1000.9 against 990.0 gives 10.
  server_time_difference = static_cast<int32_t>(serverTime - KorvBaseUtilities::GetCurrentTime());
}

}  // namespace hm::inline KorvBase
