#include "framework/utilities/utilities.h"

#include <fmt/chrono.h>

#include "engine/core/strings.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase::Utilities {

std::map<std::string, std::string> GetDictionaryFromQueryString(std::string_view sParams) {
  std::map<std::string, std::string> values;
  for (const std::string& part : Split(sParams, '&')) {
    if (const auto pieces = Split(part, '='); pieces.size() > 1) values[pieces[0]] = pieces[1];
  }
  return values;
}

std::string FormattedTimeSince(int64_t timestamp, bool isExpiredTime) {
  static constexpr struct {
    int64_t seconds;
    int64_t below;
    const char* name;
  } kUnits[] = {{1, 60, "second"},      {60, 3600, "minute"},      {3600, 86400, "hour"},
                {86400, 604800, "day"}, {604800, 2592000, "week"}, {2592000, 15552000, "month"}};

  const int64_t seconds = (Runtime::UnixTime() - timestamp) * (isExpiredTime ? -1 : 1);
  if (seconds == 0) return "Just now";
  for (const auto& unit : kUnits) {
    if (seconds >= unit.below) continue;
    const int64_t count = seconds / unit.seconds;
    return fmt::format("{} {}{} {}", count, unit.name, count >= 2 ? "s" : "",
                       isExpiredTime ? "later" : "ago");
  }
  return fmt::format("{:%d/%m/%Y}", fmt::gmtime(timestamp));
}

}  // namespace hm::inline KorvBase::Utilities
