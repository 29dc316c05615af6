/*
 * Gives a status code's name from the HM_STATUS_CODES list, or its number as text if unlisted.
 */
#include "framework/net/status_code.h"

namespace hm::inline KorvBase {

std::string StatusName(StatusCode status) {
#define HM_NAME_IF_EQUAL(name, number) \
  if (status == StatusCode::name) return #name;
  HM_STATUS_CODES(HM_NAME_IF_EQUAL)
#undef HM_NAME_IF_EQUAL
  return std::to_string(static_cast<int32_t>(status));
}

}  // namespace hm::inline KorvBase
