// The languages of the news server: a request names one by its place in this list, counted from 1, and an
// unknown code is English. ZH, traditional Chinese, is the last, so that the others keep their numbers.
#pragma once

#include <array>
#include <string_view>

namespace hm::inline KorvNews {

inline constexpr std::array<std::string_view, 7> kNewsLanguages = {"EN", "CN", "RU", "ES", "PR", "DE", "ZH"};

// The code of a language's number; empty for English and for a number that names none.
constexpr std::string_view NewsLanguageCode(int32_t number) {
  return number > 1 && number <= static_cast<int32_t>(kNewsLanguages.size()) ? kNewsLanguages[number - 1]
                                                                             : "";
}

}  // namespace hm::inline KorvNews
